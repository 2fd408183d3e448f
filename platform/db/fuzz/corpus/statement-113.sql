SELECT Nome FROM TOLVA_MAT.Grupo WHERE Codigo_Grupo = :1
AND (codigo_familia = :codigo_familia)