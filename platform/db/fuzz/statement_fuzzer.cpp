// libFuzzer target of the Oracle-dialect adapter: the statement rewriter and the block reader.
// Statements come from the system's own code but also from callers' CommandText, so any text
// must either become SQLite steps or raise a DatabaseError. The input is read as a statement, as
// a procedure body and as a function body, against a catalog that holds the routines the
// system's statements call. A crash, a sanitizer report, any other exception or an abort is a
// finding. Seeded from the statements the system sends (fuzz/corpus).
#include "platform/db/database_error.h"
#include "platform/db/sqlite/oracle_adapter.h"

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using namespace platform::db::sqlite;

std::shared_ptr<const DialectCatalog> fuzzCatalog()
{
    static const auto catalog = [] {
        auto c = std::make_shared<DialectCatalog>();
        const Routine routines[] = {
            {QStringLiteral("TOLVA.PKG_TOLVA.GET_EMPRESA"), true, {}, QStringLiteral("select codigo_empresa from temp.sessao_empresa")},
            {QStringLiteral("TOLVA.PKG_TOLVA.SET_EMPRESA"), false, {QStringLiteral("EMPRESA")},
             QStringLiteral("delete from temp.sessao_empresa; insert into temp.sessao_empresa values (:EMPRESA)")},
            {QStringLiteral("TOLVA.SET_NLS_PARAMETERS"), false, {}, QString()},
            {QStringLiteral("TOLVA.PKG_ERRO.MENSAGEM_ERRO"), true, {QStringLiteral("P_ERRO")},
             QStringLiteral("select 'Erro: ' || :P_ERRO from dual")},
        };
        for (const Routine& routine : routines)
            c->routines.insert(routine.name, routine);
        c->sessionTables.insert(QStringLiteral("TOLVA.TOLVA_SESSION"), QStringLiteral("tolva_session"));
        c->sessionTables.insert(QStringLiteral("TOLVA.CLAUSULA_IN"), QStringLiteral("clausula_in"));
        return c;
    }();
    return catalog;
}

void adaptOrRefuse(const std::function<void()>& adapt)
{
    try {
        adapt();
    } catch (const platform::db::DatabaseError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    OracleAdapter adapter(fuzzCatalog());
    adaptOrRefuse([&] {
        const auto program = adapter.adapt(text);
        if (program->steps.empty() && !program->block)
            std::abort(); // a statement that is not refused does something
        if (adapter.adapt(text) != program)
            std::abort(); // the same text is the same program
    });
    for (const bool function : {false, true})
        adaptOrRefuse([&] { adapter.adaptRoutine(Routine{QStringLiteral("FUZZ.ROTINA"), function, {QStringLiteral("P1")}, text}); });
    return 0;
}
