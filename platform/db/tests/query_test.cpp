/*
 * Exercises Query as its callers use it: set the text, give each parameter a value, open, then
 * read fields of the current row. Reading before open() throws, and setting new text with setSql
 * closes the query. Apart from the test that opens a database on demand, the tests share one Query
 * on the fixture's attached database, whose empresa table holds companies 1 and 2. Two tests build
 * their rows from literals joined by union all, to control what a column holds from one row to the
 * next.
 */
#include "platform/db/database_error.h"
#include "platform/db/query.h"
#include "platform/db/sqlite/column_reads.h"
#include "platform/db/tests/db_fixture.h"

namespace platform::db::testing {
namespace {

class QueryTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        attachedDatabase();
        query_.setDatabaseName("Data_Base");
    }
    // query_ is a member, so it is destroyed only after TearDown has run; closing it here ends its
    // result before the fixture's own TearDown.
    void TearDown() override
    {
        query_.close();
        DbFixture::TearDown();
    }
    Query query_;
};

TEST_F(QueryTest, ParamsAreFoundByNameWithOrWithoutColonAndRegardlessOfCase)
{
    // The text comes as a list of lines, and a parameter name may be a number, as in :1. The name
    // is looked up with the colon and in other case, then without the colon. Both values, a float
    // and a text, mean company 2, so one row comes back.
    query_.setSql(QStringList{"select razao_social from TOLVA_FIS.EMPRESA", " where codigo_empresa = :Empresa or codigo_empresa = :1"});
    query_.paramByName(":EMPRESA").setAsFloat(2.0);
    query_.paramByName("1").setAsString("2");
    query_.open();
    EXPECT_EQ(query_.fieldByName("RAZAO_SOCIAL").asString(), "Carnes Sul");
    EXPECT_EQ(query_.recordCount(), 1);

    EXPECT_THROW(query_.paramByName("codigo"), std::runtime_error);
    query_.setSql("select :a + :b from dual");
    query_.paramByName("a").setAsInteger(1);
    // A parameter never given a value is an error that names it, not a silent NULL.
    try {
        query_.open();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("'b'"), std::string::npos) << error.what();
    }
    // clear() counts as giving a value: the same statement now opens, and 1 + NULL reads as NULL.
    query_.paramByName("b").clear();  // NULL
    query_.open();
    EXPECT_TRUE(query_.field(0).isNull());
}

TEST_F(QueryTest, FieldConversions)
{
    query_.setSql("select NULL n, 42 i, 2.5 f, '7' t, '2024-02-29 13:45:10' d, '2024-03-01' day, X'00FF10' b, 'x' word from dual");
    query_.open();
    const Field null = query_.fieldByName("n");
    EXPECT_TRUE(null.isNull());
    // A null field does not throw on conversion; it reads as the zero or empty value of the type
    // asked for, so isNull() is what tells it from a real 0.
    EXPECT_EQ(null.asInteger(), 0);
    EXPECT_EQ(null.asFloat(), 0.0);
    EXPECT_EQ(null.asString(), "");
    EXPECT_EQ(null.asDateTime().days(), 0.0);
    EXPECT_TRUE(null.asBlob().isEmpty());
    EXPECT_EQ(query_.fieldByName("I").asInteger(), 42);
    EXPECT_EQ(query_.fieldByName("i").asLargeInt(), 42);
    EXPECT_EQ(query_.fieldByName("f").asFloat(), 2.5);
    EXPECT_EQ(query_.fieldByName("f").asString(), "2.5");
    EXPECT_EQ(query_.fieldByName("t").asInteger(), 7);
    EXPECT_EQ(query_.fieldByName("d").asDateTime().toQDateTime(), QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)));
    EXPECT_EQ(query_.fieldByName("day").asDateTime(), platform::fmt::DateTime::fromDate(2024, 3, 1));
    // The length is passed because the first byte is zero; taken as a C string, the expected value
    // would be empty.
    EXPECT_EQ(query_.fieldByName("b").asBlob(), QByteArray("\x00\xff\x10", 3));
    // Text that is no number or date throws, unlike NULL, and does not become 0.
    EXPECT_THROW(query_.fieldByName("word").asFloat(), std::runtime_error);
    EXPECT_THROW(query_.fieldByName("word").asDateTime(), std::runtime_error);
    try {
        query_.fieldByName("nothing");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Field 'nothing' not found");
    }
    EXPECT_EQ(query_.fieldNames(), (QStringList{"n", "i", "f", "t", "d", "day", "b", "word"}));
}

TEST_F(QueryTest, DatesAndBlobsRoundTripThroughParams)
{
    query_.setSql("select :d d, :m m, :b b from dual");
    query_.paramByName("d").setAsDateTime(platform::fmt::DateTime::fromDate(2023, 12, 31, 23, 59, 58));
    query_.paramByName("m").setAsDateTime(platform::fmt::DateTime::fromDate(2023, 12, 31));
    query_.paramByName("b").setAsBlob(QByteArray("\x01\x00\x02", 3));
    query_.open();
    EXPECT_EQ(query_.fieldByName("d").asString(), "2023-12-31 23:59:58");
    EXPECT_EQ(query_.fieldByName("m").asString(), "2023-12-31 00:00:00");  // one text form, midnight too
    EXPECT_EQ(query_.fieldByName("d").asDateTime(), platform::fmt::DateTime::fromDate(2023, 12, 31, 23, 59, 58));
    EXPECT_EQ(query_.fieldByName("b").asBlob(), QByteArray("\x01\x00\x02", 3));
}

TEST_F(QueryTest, NavigationKeepsTheLastRowAtTheEnd)
{
    query_.setSql("select codigo_empresa from tolva_fis.empresa order by 1");
    query_.open();
    EXPECT_FALSE(query_.isEmpty());
    EXPECT_EQ(query_.recordCount(), 2);
    QList<int> seen;
    // eof() turns true when next() is called on the last row, not on arriving there, so the loop
    // sees both companies. The position stays on company 2 afterwards, and its fields can still be
    // read until first() goes back.
    for (; !query_.eof(); query_.next())
        seen << query_.fieldByName("codigo_empresa").asInteger();
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    EXPECT_EQ(query_.fieldByName("codigo_empresa").asInteger(), 2);
    query_.first();
    EXPECT_FALSE(query_.eof());
    EXPECT_EQ(query_.fieldByName("codigo_empresa").asInteger(), 1);

    // With no rows, eof() is true straight after open(), yet the column is still found by name.
    query_.setSql("select razao_social NOME from TOLVA_FIS.EMPRESA where codigo_empresa = 99");
    query_.open();
    EXPECT_TRUE(query_.isEmpty());
    EXPECT_TRUE(query_.eof());
    EXPECT_EQ(query_.recordCount(), 0);
    EXPECT_EQ(query_.fieldByName("NOME").asString(), "");  // an empty result reads as NULL
}

// A column read row after row holds each row's own value, whatever it held on the row before: the
// same text again, another text of the same length, a text differing only in its last byte, an empty
// text, NULL and numbers in between; and again after moving back to the first row.
TEST_F(QueryTest, EachRowReadsItsOwnValueWhateverTheRowBeforeHeld)
{
    struct Value {
        const char* sql;
        QVariant expected;
    };
    // The order matters, as each row is set against the one before: 'ção' and 'çãp' differ in
    // their last byte alone, and the number 42 is followed by the text '42'. An empty text is
    // expected as a null QVariant, as Oracle treats it.
    const Value values[] = {
        {"'Alcatra'", QStringLiteral("Alcatra")}, {"'Alcatra'", QStringLiteral("Alcatra")},
        {"'Picanha'", QStringLiteral("Picanha")}, {"NULL", QVariant()},
        {"'Picanha'", QStringLiteral("Picanha")}, {"''", QVariant()},
        {"'ção'", QStringLiteral("ção")},         {"'çãp'", QStringLiteral("çãp")},
        {"42", QVariant(qint64(42))},              {"'42'", QStringLiteral("42")},
        {"2.5", QVariant(2.5)},                    {"'42'", QStringLiteral("42")},
    };
    QStringList lines;
    // Row 3, for example, becomes "union all select 3 k, NULL v from dual". The number k is there
    // for the final order by 1, which makes the rows come in the order of the table.
    for (int i = 0; i < int(std::size(values)); ++i)
        lines << QStringLiteral("%1 select %2 k, %3 v from dual").arg(i ? "union all" : "").arg(i).arg(values[i].sql);
    lines << "order by 1";
    query_.setSql(lines);
    query_.open();
    for (int pass = 0; pass < 2; ++pass) {
        int row = 0;
        for (query_.first(); !query_.eof(); query_.next(), ++row) {
            // Stops the test before a surplus row would index past the table; the count after the
            // loop catches missing rows.
            ASSERT_LT(row, int(std::size(values)));
            const QVariant value = query_.fieldByName("v").value();
            EXPECT_EQ(value, values[row].expected) << "row " << row << ", pass " << pass << ": " << value.toString().toStdString();
            // The type is checked as well as the value, so the number 42 cannot pass for the text
            // '42'.
            EXPECT_EQ(value.typeId(), values[row].expected.typeId()) << "row " << row << ", pass " << pass;
        }
        EXPECT_EQ(row, int(std::size(values)));
    }
}

// A text the same as its column's on the row before is kept, not converted again: rows grouped by
// company and driver, as a report's rows come, convert each company and driver once per run of
// rows; a null between two equal names breaks the run. Going back to the first row converts again.
TEST_F(QueryTest, ATextRepeatedFromTheRowBeforeIsKeptNotConvertedAgain)
{
    struct Row {
        const char* empresa;
        const char* motorista;
        QVariant expectedMotorista;
    };
    const Row rows[] = {
        {"'Frigorífico Tolva'", "'Ana'", QStringLiteral("Ana")},     // both converted
        {"'Frigorífico Tolva'", "'Ana'", QStringLiteral("Ana")},     // both kept
        {"'Frigorífico Tolva'", "'Bruno'", QStringLiteral("Bruno")}, // Bruno converted
        {"'Frigorífico Tolva'", "'Bruno'", QStringLiteral("Bruno")},
        {"'Frigorífico Tolva'", "NULL", QVariant()},                 // no text read
        {"'Frigorífico Tolva'", "'Bruno'", QStringLiteral("Bruno")}, // Bruno converted again
        {"'Carnes Sul'", "'Bruno'", QStringLiteral("Bruno")},        // Carnes Sul converted
        {"'Carnes Sul'", "'Bruno'", QStringLiteral("Bruno")},
    };
    const QString empresas[] = {"Frigorífico Tolva", "Frigorífico Tolva", "Frigorífico Tolva", "Frigorífico Tolva",
                                "Frigorífico Tolva", "Frigorífico Tolva", "Carnes Sul",        "Carnes Sul"};
    QStringList lines;
    for (int i = 0; i < int(std::size(rows)); ++i)
        lines << QStringLiteral("%1 select %2 k, %3 empresa, %4 motorista from dual")
                     .arg(i ? "union all" : "")
                     .arg(i)
                     .arg(rows[i].empresa, rows[i].motorista);
    lines << "order by 1";
    query_.setSql(lines);
    // The counters are running totals for the thread, so the test works with differences from this
    // point, taken before open() so that reads made while opening count too.
    const sqlite::ColumnTextReads before = sqlite::columnTextReadsOnThisThread();
    query_.open();
    for (int pass = 0; pass < 2; ++pass) {
        int row = 0;
        for (query_.first(); !query_.eof(); query_.next(), ++row) {
            ASSERT_LT(row, int(std::size(rows)));
            EXPECT_EQ(query_.fieldByName("empresa").value(), QVariant(empresas[row])) << "row " << row << ", pass " << pass;
            EXPECT_EQ(query_.fieldByName("motorista").value(), rows[row].expectedMotorista) << "row " << row << ", pass " << pass;
        }
        // The totals grow over both passes: 15 texts read and 5 converted after the first, 30 and
        // 10 after the second. The driver that is NULL adds no read, which makes 7 drivers against
        // 8 companies; Bruno is converted twice, once on each side of that NULL.
        const sqlite::ColumnTextReads after = sqlite::columnTextReadsOnThisThread();
        EXPECT_EQ(after.read - before.read, 15u * (pass + 1)) << "pass " << pass;     // 8 companies, 7 drivers
        EXPECT_EQ(after.converted - before.converted, 5u * (pass + 1)) << "pass " << pass; // 2 companies, 3 drivers
    }
}

TEST_F(QueryTest, AClosedQueryRefusesToBeRead)
{
    query_.setSql("select 1 x from dual");
    // Each call is wrapped on its own, so that one throwing does not keep the others from being
    // tried. The text is set but not yet opened.
    const std::function<void()> reads[] = {
        [&] { query_.fieldByName("x"); }, [&] { query_.field(0); },  [&] { query_.eof(); },
        [&] { query_.next(); },           [&] { query_.first(); },   [&] { query_.recordCount(); },
        [&] { query_.isEmpty(); },        [&] { query_.fieldNames(); },
    };
    for (const auto& read : reads)
        EXPECT_THROW(read(), std::runtime_error);
    query_.open();
    // Columns count from 0, so 1 is already out of range for a single column.
    EXPECT_THROW(query_.field(1), std::runtime_error);
}

TEST_F(QueryTest, ChangedTextIsPickedUpByTheNextOpen)
{
    query_.setSql("select 1 x from dual");
    query_.open();
    // sql() gives access to the text itself, so it can be replaced while the query is open; open()
    // then runs the new text without a close() in between.
    query_.sql() = QStringList{"select 2 x from dual"};
    query_.open();
    EXPECT_EQ(query_.fieldByName("x").asInteger(), 2);
    query_.setSql("select 3 x from dual");
    EXPECT_FALSE(query_.active());
}

TEST_F(QueryTest, DatabaseErrorsCarryTheDatabaseTextAndKeepTheStatementApart)
{
    query_.setSql("select nao_existe from tolva_fis.empresa");
    try {
        query_.open();
        FAIL();
    } catch (const DatabaseError& error) {
        // The message is exactly the database's text; the statement is available separately
        // through statement().
        EXPECT_STREQ(error.what(), "no such column: nao_existe");
        EXPECT_EQ(error.statement(), "select nao_existe from tolva_fis.empresa");
    }
    EXPECT_FALSE(query_.active());
    query_.setSql("insert into tolva_fis.empresa(codigo_empresa) values (1)");
    try {
        query_.execSql();
        FAIL();
    } catch (const DatabaseError& error) {
        EXPECT_NE(QString::fromUtf8(error.what()).indexOf("UNIQUE constraint failed"), -1) << error.what();
    }
    // open() demands a statement that returns rows; those without go through execSql().
    query_.setSql("delete from tolva_fis.mensagem");
    EXPECT_THROW(query_.open(), std::runtime_error);  // returns no rows
    // Two statements in one text are refused, rather than the first being run and the second
    // dropped.
    query_.setSql("select 1 from dual; select 2 from dual");
    EXPECT_THROW(query_.open(), DatabaseError);
}

TEST_F(QueryTest, OpensTheDatabaseOnDemand)
{
    // The query finds this database by name, in any mix of case, and opens it itself: nothing here
    // calls own.open().
    Database own(QStringLiteral("Own_Base"));
    own.setParams(connectParams());
    Query query;
    query.setDatabaseName("own_base");
    query.setSql("select count(*) from tolva_fis.empresa");
    query.open();
    EXPECT_TRUE(own.connected());
    EXPECT_EQ(query.field(0).asInteger(), 2);
}

} // namespace
} // namespace platform::db::testing
