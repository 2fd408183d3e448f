SELECT /*PRG#7780*/ C.tabela_pauta  
  FROM tolva.config_tolva C