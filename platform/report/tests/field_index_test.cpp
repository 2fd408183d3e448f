#include "platform/report/row.h"

#include <gtest/gtest.h>

using platform::report::FieldIndex;

// Names of one length that begin and end alike ("CAMPO", "CARGO", "CALDO") follow each other in
// the asking; each must still find its own column, in any case, and a missing one none.
TEST(FieldIndex, FindsEachNameWhateverWasAskedBefore)
{
    const FieldIndex fields({"CAMPO", "CARGO", "VALOR", "Nome"});
    const std::pair<QString, int> asked[] = {
        {"CAMPO", 0}, {"CARGO", 1}, {"CAMPO", 0}, {"campo", 0}, {"CALDO", -1}, {"CARGO", 1},
        {"cargo", 1}, {"NOME", 3},  {"Nome", 3},  {"nome", 3},  {"VALOR", 2}, {"CAMPO", 0},
    };
    for (const auto& [name, column] : asked)
        EXPECT_EQ(fields.indexOf(name), column) << name.toStdString();
}

// A column named twice in different case is found by its exact name first.
TEST(FieldIndex, ExactCaseComesBeforeAnyCase)
{
    const FieldIndex fields({"codigo", "CODIGO"});
    EXPECT_EQ(fields.indexOf("codigo"), 0);
    EXPECT_EQ(fields.indexOf("CODIGO"), 1);
    EXPECT_EQ(fields.indexOf("codigo"), 0);
    EXPECT_EQ(fields.indexOf("Codigo"), 1);
}
