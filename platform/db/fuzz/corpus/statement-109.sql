 SELECT /*PRG#4492*/ I.preco 
   FROM tolva_ven.item_preco I 
  WHERE I.sequencial_produto      = :sequencial_produto 
    AND I.sequencial_tabela_preco = :sequencial_tabela_preco 
    AND I.preco                   > 0 