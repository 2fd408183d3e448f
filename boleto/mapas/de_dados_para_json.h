#pragma once

// The correspondence between the columns of the host's slip data and the JSON fields of a
// bank-slip registration service, with the JSON type of each field: five maps, built once
// while the library loads.
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace boleto {

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const QString& nomeColunaDataSet, const QString& nomeColunaAPI, TJSONTipoCampo tipo)
        : NomeColunaDataSet(nomeColunaDataSet), NomeColunaAPI(nomeColunaAPI), TipoDoCampoJSON(tipo) {}

    QString NomeColunaDataSet;
    QString NomeColunaAPI;
    TJSONTipoCampo TipoDoCampoJSON;
};

// Named entries in insertion order; each owns its TDeDadosParaJSON. Names may repeat (the
// slip map has many empty ones); a lookup finds the first.
class MapaDeDadosParaJSON {
public:
    void adiciona(const QString& nome, std::unique_ptr<TDeDadosParaJSON> entrada);
    int Count() const { return static_cast<int>(entradas_.size()); }
    const QString& nome(int indice) const { return entradas_.at(static_cast<size_t>(indice)).first; }
    const TDeDadosParaJSON& operator[](int indice) const { return *entradas_.at(static_cast<size_t>(indice)).second; }
    // The entry of that name, or nullptr.
    const TDeDadosParaJSON* procura(const QString& nome) const;

private:
    std::vector<std::pair<QString, std::unique_ptr<TDeDadosParaJSON>>> entradas_;
};

struct MapasDeDadosParaJSON {
    MapaDeDadosParaJSON titulo;    // the slip
    MapaDeDadosParaJSON impressao; // the print request
    MapaDeDadosParaJSON cedente;   // the payee
    MapaDeDadosParaJSON conta;     // the account
    MapaDeDadosParaJSON convenio;  // the agreement
};

// The maps of this library; the first call builds them.
const MapasDeDadosParaJSON& mapasDeDadosParaJSON();

} // namespace boleto
