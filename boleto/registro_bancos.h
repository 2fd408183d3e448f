#pragma once

#include "boleto/regra_banco.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>

namespace boleto {

// The registry of bank rule classes by name ("TBanco" followed by the three-digit code). Only
// classes registered by the package's own code are in it, so a name read from a file or a slip
// selects among those and nothing else.
class RegistroBancos {
public:
    using Fabrica = std::function<std::unique_ptr<RegraBanco>()>;
    struct Classe {
        QString nome;
        Fabrica cria;
        std::set<Operacao> operacoes;
    };

    // Registers a class once; a second registration of the same name changes nothing.
    void registra(const QString& nome, Fabrica cria, std::set<Operacao> operacoes);
    const Classe* procura(const QString& nome) const;
    // The registered names in registration order.
    QStringList nomes() const { return ordem_; }

private:
    QHash<QString, Classe> classes_;
    QStringList ordem_;
};

// The registry of this library, filled by registraClassesBancos() while the library loads.
RegistroBancos& registroBancos();

// Registers the 29 bank rule classes, in the fixed order of the package's modules. Only the
// first call registers anything.
void registraClassesBancos();

} // namespace boleto
