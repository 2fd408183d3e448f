/*
 * Turns constant tables into the service's field maps. constroiMapas walks the tables in order and
 * hands each row to adiciona, which appends a named entry that owns its descriptor. Slip and print
 * entries carry both column names in the descriptor, while the payee, account and agreement
 * entries carry only a type there and keep the field name as the entry's name.
 * mapasDeDadosParaJSON holds the finished set in a static and gives out a const reference, so
 * callers read by index or by procura.
 */
#include "boleto/mapas/de_dados_para_json.h"

namespace boleto {
namespace {

using T = TJSONTipoCampo;

// A row that gives two strings takes the default type, so DATA_VENCIMENTO goes out as tpString.
// Only VALOR (tpMoney) and hibrido (tpBoolean) name a type of their own.
struct Coluna {
    const char* dataSet;
    const char* api;
    T tipo = T::tpString;
};

// The slip: the entry's name is its dataset column (empty where the service field has no
// column). COMPLEMENTO_CEDENTE is the name the host's slip data gives the payer's complement.
constexpr Coluna kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", "SacadoEmail"},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
    {"BAIRRO", "SacadoEnderecoBairro"},
    {"CEP", "SacadoEnderecoCep"},
    {"CIDADE", "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
    {"ENDERECO", "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", "SacadoEnderecoPais"},
    {"UF", "SacadoEnderecoUf"},
    {"NOME_CLIENTE", "SacadoNome"},
    {"SacadoTelefone", "SacadoTelefone"},
    {"SacadoCelular", "SacadoCelular"},
    {"DATA_EMISSAO", "TituloDataEmissao"},
    {"DATA_VENCIMENTO", "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
    {"NUMERO_TITULO", "TituloNumeroDocumento"},
    {"VALOR", "TituloValor", T::tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite"},
    {"TituloDocEspecie", "TituloDocEspecie"},
    {"", "TituloCodDesconto"},
    {"DATA_DESCONTO", "TituloDataDesconto"},
    {"DESCONTO", "TituloValorDescontoTaxa"},
    {"", "TituloCodDesconto2"},
    {"", "TituloDataDesconto2"},
    {"", "TituloValorDescontoTaxa2"},
    {"", "TituloCodigoJuros"},
    {"", "TituloDataJuros"},
    {"", "TituloValorJuros"},
    {"TituloCodigoMulta", "TituloCodigoMulta"},
    {"TituloDataMulta", "TituloDataMulta"},
    {"MULTA", "TituloValorMultaTaxa"},
    {"CODIGO_PROTESTO", "titulocodprotesto"},
    {"DIAS_PROTESTO", "TituloPrazoProtesto"},
    {"", "TituloCodBaixaDevolucao"},
    {"", "TituloPrazoBaixa"},
    {"", "TituloSacadorAvalista"},
    {"", "TituloSacadorAvalistaEndereco"},
    {"", "TituloSacadorAvalistaCidade"},
    {"", "TituloSacadorAvalistaCEP"},
    {"", "TituloSacadorAvalistaUF"},
    {"", "TituloInscricaoSacadorAvalista"},
    {"", "TituloEmissaoBoleto"},
    {"", "TituloCategoria"},
    {"", "TituloPostagemBoleto"},
    {"", "TituloCodEmissaoBloqueto"},
    {"", "TituloOutrosAcrescimos"},
    {"", "TituloInformacoesAdicionais"},
    {"", "TituloInstrucoes"},
    {"", "TituloParcela"},
    {"", "TituloVariacaoCarteira"},
    {"", "TituloCodigoReferencia"},
    {"", "TituloTipoCobranca"},
    {"hibrido", "hibrido", T::tpBoolean},
};

// Maps 3 to 5 carry only the service field's name (as the entry's name) and its type.
struct Campo {
    const char* nome;
    T tipo = T::tpString;
};

constexpr Campo kCedente[] = {
    {"CedenteRazaoSocial"}, {"CedenteNomeFantasia"}, {"CedenteCPFCNPJ"}, {"CedenteEnderecoLogradouro"},
    {"CedenteEnderecoNumero"}, {"CedenteEnderecoComplemento"}, {"CedenteEnderecoBairro"}, {"CedenteEnderecoCEP"},
    {"CedenteEnderecoCidadeIBGE"}, {"CedenteTelefone"}, {"CedenteEmail"},
};

constexpr Campo kConta[] = {
    {"ContaCodigoBanco"}, {"ContaAgencia"}, {"ContaAgenciaDV"}, {"ContaNumero"}, {"ContaNumeroDV"}, {"ContaTipo"},
    {"ContaCodigoBeneficiario"}, {"ContaCodigoEmpresa"}, {"ContaValidacaoAtiva", T::tpBoolean},
    {"ContaImpressaoAtualizada", T::tpBoolean},
};

// The service's credentials are field names here; their values are never part of the maps.
constexpr Campo kConvenio[] = {
    {"ConvenioNumero"}, {"ConvenioDescricao"}, {"ConvenioCarteira"}, {"ConvenioEspecie"}, {"ConvenioPadraoCNAB"},
    {"ConvenioReiniciarDiariamente", T::tpBoolean}, {"ConvenioNumeroRemessa"}, {"ConvenioUtilizaVan", T::tpBoolean},
    {"Conta", T::tpInteger}, {"ConvenioDensidaDeRemessa", T::tpInteger}, {"ConvenioApiId"}, {"ConvenioApiKey"},
    {"ConvenioApiSecret"}, {"ConvenioEstacao"}, {"ConvenioNossoNumeroBanco", T::tpBoolean},
};

// N is deduced from the array itself, so a row added to a table is picked up without a count to
// keep in step.
template <size_t N>
void adicionaCampos(MapaDeDadosParaJSON& mapa, const Campo (&campos)[N])
{
    // Both names inside the descriptor stay empty. Code that handles these maps must take the
    // field name from nome(indice), since NomeColunaAPI yields an empty string here.
    for (const Campo& c : campos)
        mapa.adiciona(QLatin1String(c.nome), std::make_unique<TDeDadosParaJSON>(QString(), QString(), c.tipo));
}

MapasDeDadosParaJSON constroiMapas()
{
    MapasDeDadosParaJSON m;
    // A row with an empty dataSet is still added and counted, under the name "". procura("")
    // therefore returns TituloCodDesconto, the first such row, and the later ones can be reached
    // only by index.
    for (const Coluna& c : kTitulo)
        m.titulo.adiciona(QLatin1String(c.dataSet),
                          std::make_unique<TDeDadosParaJSON>(QLatin1String(c.dataSet), QLatin1String(c.api), c.tipo));
    m.impressao.adiciona(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"),
                         std::make_unique<TDeDadosParaJSON>(QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"),
                                                            QStringLiteral("TipoImpressao"), T::tpInteger));
    adicionaCampos(m.cedente, kCedente);
    adicionaCampos(m.conta, kConta);
    adicionaCampos(m.convenio, kConvenio);
    // The maps hold unique_ptr entries and cannot be copied, so the result leaves by move or is
    // built in place.
    return m;
}

} // namespace

// Takes ownership and appends without looking for an equal name. entrada must not be null, because
// operator[] dereferences it.
void MapaDeDadosParaJSON::adiciona(const QString& nome, std::unique_ptr<TDeDadosParaJSON> entrada)
{
    entradas_.emplace_back(nome, std::move(entrada));
}

const TDeDadosParaJSON* MapaDeDadosParaJSON::procura(const QString& nome) const
{
    // A linear, case-sensitive scan. The pointer handed back belongs to the map; it survives later
    // calls of adiciona, since vector growth moves the unique_ptrs and not the descriptors.
    for (const auto& [n, entrada] : entradas_)
        if (n == nome)
            return entrada.get();
    return nullptr;
}

const MapasDeDadosParaJSON& mapasDeDadosParaJSON()
{
    // Initialisation of a local static runs once, even when several threads make the first call
    // together, and later calls return the same object.
    static const MapasDeDadosParaJSON mapas = constroiMapas();
    return mapas;
}

} // namespace boleto
