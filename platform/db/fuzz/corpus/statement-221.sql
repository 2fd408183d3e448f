select case when exists (select 1 from tolva.usuario_empresa p where p.usuario = user and p.codigo_empresa = :P_EMPRESA)
          then 1 else 0 end from dual