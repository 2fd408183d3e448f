 BEGIN  
 INSERT INTO tolva_ven.temp_inventario  
   (codigo_produto,  
    quantidade,      
    peso,            
    DATA)            
 VALUES              
   (:codigo_produto, 
    :quantidade,     
    :peso,           
    :data);          
  commit;            
 END;                