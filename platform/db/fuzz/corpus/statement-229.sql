select CODIGO, DATA from t
/* Clausula WHERE */
/* Clausula ORDER BY */
ORDER BY "CODIGO"