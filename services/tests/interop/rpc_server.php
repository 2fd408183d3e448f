<?php
// An independent RPC/encoded peer for the interop tests: PHP's own SOAP extension serving the
// postal-code and recipient-invoice query services from their service descriptions. Run by PHP's built-in web server on the
// loopback address; every answer is built from the arguments the request carried, so the tests
// see what arrived.

class ISDMCep
{
    public function AS_GetRecords($ProviderName, $Count, $Options, $CommandText, $Params, $OwnerData)
    {
        return [
            'return' => implode('|', [$ProviderName, $Count, $Options, $CommandText]),
            'Params' => $Params,
            'OwnerData' => $OwnerData,
            'RecsOut' => $Count * 2,
        ];
    }

    public function AS_Execute($ProviderName, $CommandText, $Params, $OwnerData)
    {
        return ['Params' => $ProviderName . '/' . $CommandText, 'OwnerData' => $Params];
    }

    public function ConsultaCep($pHashAut, $cep, $pInfo)
    {
        if ($pHashAut !== 'hash-valido')
            throw new SoapFault('Server', 'Hash de autenticação inválido', null, 'hash ' . $pHashAut . ' expirado');
        $first = new stdClass();
        $first->cod_munic = '4205407';
        $first->cep = $cep;
        $first->endereco = $pInfo;
        $first->uf = 'SC';
        $first->nome_munic = 'Florianópolis';
        $first->bairro = 'Centro';
        $second = new stdClass();
        $second->cod_munic = '';
        $second->cep = '';
        $second->endereco = '';
        $second->uf = '';
        $second->nome_munic = '';
        $second->bairro = '';
        return [$first, $second];
    }

    // The same address object repeated: the extension sends it once and refers to it after.
    public function ConsultaEndereco($pHashAut, $endereco, $bairro, $nome_munic, $uf, $limit, $pInfo)
    {
        $address = new stdClass();
        $address->cod_munic = $pHashAut;
        $address->cep = $pInfo;
        $address->endereco = $endereco;
        $address->uf = $uf;
        $address->nome_munic = $nome_munic;
        $address->bairro = $bairro;
        $list = [];
        for ($i = 0; $i < $limit; $i++)
            $list[] = $address;
        return $list;
    }
}

class ISDM
{
    public function XmlArmazenado($grupo, $chave)
    {
        return strlen($grupo) === 0 ? 0 : (int)$chave;
    }

    public function ConsultaNotasDestinadas($grupo, $cnpj, $datainicial, $datafinal, $limit, $customwhere)
    {
        $notes = [];
        for ($i = 0; $i < $limit; $i++) {
            $note = new stdClass();
            $note->chave = $grupo;
            $note->situacao = $customwhere;
            $note->serie = $datainicial;
            $note->dtautorizacao = $datafinal;
            $note->dtemissao = '';
            $note->dtcancelamento = '';
            $note->docdestinatario = '';
            $note->nomedestinatario = 'João';
            $note->cnpj = $cnpj;
            $note->nnf = $limit;
            $note->codnf = -2147483648;
            $note->xmldestinatario = '<nfe versao="4.00">&amp;</nfe>';
            $note->eventos = $i;
            $note->email = 'a@b.com.br';
            $notes[] = $note;
        }
        return $notes;
    }
}

// /mde serves the recipient-invoice query service, anything else the postal-code service.
$mde = parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH) === '/mde';

if ($_SERVER['REQUEST_METHOD'] !== 'POST') {
    echo "ready\n";
    return true;
}
ini_set('soap.wsdl_cache_enabled', '0');
$server = new SoapServer(__DIR__ . ($mde ? '/isdm.wsdl' : '/isdm_cep.wsdl'), ['cache_wsdl' => WSDL_CACHE_NONE, 'encoding' => 'UTF-8']);
$server->setClass($mde ? 'ISDM' : 'ISDMCep');
$server->handle();
