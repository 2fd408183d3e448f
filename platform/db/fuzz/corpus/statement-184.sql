select /*PRG# 9178*/ * from(
select codigo_empresa,
       uf,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from tolva_fis.empresa
where tolva.permissao_empresa(empresa.codigo_empresa) = 1
)order by razao_social