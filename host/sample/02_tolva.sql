-- Schema TOLVA: session package, permissions and the error-message catalog.
INSERT INTO quadrel_session_tables VALUES ('TOLVA.TOLVA_SESSION', 'name TEXT, c_value TEXT, n_value NUMERIC');
INSERT INTO quadrel_session_tables VALUES ('TOLVA.PKG_TOLVA_ESTADO', 'empresa NUMERIC');
INSERT INTO quadrel_session_tables VALUES ('TOLVA.NLS_SESSAO', 'parametro TEXT, valor TEXT');

-- The companies each database user may work on (read by TOLVA.PERMISSAO_EMPRESA).
CREATE TABLE tolva.usuario_empresa(usuario TEXT NOT NULL, codigo_empresa INTEGER NOT NULL,
                                   PRIMARY KEY (usuario, codigo_empresa));
CREATE TABLE tolva.erro_mensagem(chave TEXT PRIMARY KEY, mensagem TEXT NOT NULL);

INSERT INTO tolva.erro_mensagem VALUES ('UNIQUE constraint failed', 'Este registro já está cadastrado.');
INSERT INTO tolva.erro_mensagem VALUES ('ORA-00001', 'Este registro já está cadastrado.');
INSERT INTO tolva.erro_mensagem VALUES ('FOREIGN KEY constraint failed', 'O registro está em uso e não pode ser excluído.');
INSERT INTO tolva.erro_mensagem VALUES ('ORA-02292', 'O registro está em uso e não pode ser excluído.');
INSERT INTO tolva.erro_mensagem VALUES ('no such table', 'Uma tabela do sistema não foi encontrada. Contate o suporte.');
INSERT INTO tolva.erro_mensagem VALUES ('database is locked', 'O banco de dados está ocupado. Tente novamente em instantes.');

INSERT INTO quadrel_routines VALUES ('TOLVA.PKG_TOLVA.GET_EMPRESA', 'FUNCTION', '',
  'select empresa from tolva.pkg_tolva_estado');
INSERT INTO quadrel_routines VALUES ('TOLVA.PKG_TOLVA.SET_EMPRESA', 'PROCEDURE', 'P_EMPRESA',
  'delete from tolva.pkg_tolva_estado; insert into tolva.pkg_tolva_estado (empresa) values (:P_EMPRESA)');
INSERT INTO quadrel_routines VALUES ('TOLVA.SET_NLS_PARAMETERS', 'PROCEDURE', '',
  'delete from tolva.nls_sessao; insert into tolva.nls_sessao (parametro, valor) values (''NLS_DATE_FORMAT'', ''DD/MM/YYYY'')');
INSERT INTO quadrel_routines VALUES ('TOLVA.PKG_ERRO.MENSAGEM_ERRO', 'FUNCTION', 'P_TEXTO',
  'select coalesce((select m.mensagem from tolva.erro_mensagem m where instr(:P_TEXTO, m.chave) > 0 order by length(m.chave) desc limit 1), ''Ocorreu um erro não previsto. Use "Copiar informações técnicas" e envie o texto ao suporte.'')');
