// The runtime on its own: value types, the registries' rules, required and nillable elements,
// every value kind on the wire, the reader's limits, and document/literal calls through a transport.
#include "sample_types.h"

#include "platform/soap/envelope.h"
#include "platform/soap/errors.h"
#include "platform/soap/limits.h"
#include "platform/soap/rpc_envelope.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_text.h"
#include "platform/soap/xml_writer.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using namespace platform::soap;
using namespace soap_samples;

// Base fixture for the tests of the reader and writer. GoogleTest builds a new object for each
// test, so each starts from a fresh registry holding the sample types alone, and registrations
// made in one test can't leak into the next.
class SoapRuntime : public ::testing::Test {
protected:
    void SetUp() override { registerSamples(registry); }
    std::string body(const Remotable& object) const
    {
        // Searching from the xs declaration skips the '>' that ends the XML declaration, so the
        // one found closes the document element's own start tag. The trailing '=' keeps the search
        // from stopping at the xsi declaration, which begins with the same letters.
        const QString xml = QString::fromUtf8(MessageWriter(registry).writeDocument(object));
        // Between the document element's start tag and its end tag.
        const qsizetype start = xml.indexOf(u'>', xml.indexOf(QStringLiteral("xmlns:xs="))) + 1;
        const qsizetype end = xml.lastIndexOf(QStringLiteral("</"));
        // A document element written as an empty tag has no "</", so end is -1 and the result is
        // the empty string. The same string comes back when the end tag follows the start tag
        // directly, so callers can't tell the two forms apart.
        return end > start ? xml.mid(start, end - start).toStdString() : std::string();
    }
    // Writes, reads and writes again, and returns the second document. A test compares it with the
    // first: any value lost or altered by the reader shows as a difference in bytes. The object's
    // own descriptor tells the reader what to build, so this works for any Remotable without a
    // template argument.
    QByteArray roundTrip(const Remotable& object) const
    {
        const QByteArray first = MessageWriter(registry).writeDocument(object);
        auto back = MessageReader(registry).readDocument(first, object.descriptor());
        return MessageWriter(registry).writeDocument(*back);
    }
    // An Amostra document around `content`, with the schema prefixes and "a" for the samples' own.
    static QByteArray typedDocument(const char* content)
    {
        // The samples' namespace is bound twice, as the default for plain element names and as "a"
        // for type names in xsi:type. The content is inserted as it stands, so a case may hold
        // character references, raw UTF-8 bytes or elements with declarations of their own.
        return QByteArray("<Amostra xmlns=\"urn:amostras\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:a=\"urn:amostras\">")
            + content + "</Amostra>";
    }
    // Reads each document of the table and expects its refusal, the place it names left aside.
    template <class Cases>
    void expectReadRefused(const Cases& refused) const
    {
        // ADD_FAILURE doesn't leave the loop, so one document read by mistake doesn't hide the
        // cases after it. An exception of another type isn't caught here and fails the whole test.
        for (const auto& c : refused) {
            try {
                MessageReader(registry).read<Amostra>(typedDocument(c.content));
                ADD_FAILURE() << c.content;
            } catch (const XmlReadError& e) {
                // The place is cut at the last " (line", so the same words earlier in a message
                // would stay. Where a message gives no place, rfind returns npos and substr keeps
                // the whole text.
                const std::string what = e.what();
                EXPECT_EQ(what.substr(0, what.rfind(" (line")), c.message);
            }
        }
    }
    Registry registry;
};

TEST(XsValues, DecimalAndDateTimeKeepTheirLexicalTextAndRejectOthers)
{
    // The text must come back character for character: the leading plus, the missing integer digit
    // and the trailing zeros all stay. The 30-digit integer part is far beyond what a double
    // holds, so a conversion to a number on the way would show here.
    for (const char16_t* text : {u"0", u"-1.50", u"+.5", u"123456789012345678901234567890.000"})
        EXPECT_EQ(XSDecimal(text).text(), QStringView(text));
    // Exponents belong to xs:double and not to xs:decimal, and a sign or a point alone has no
    // digit.
    for (const char16_t* text : {u"", u"1e5", u"1.2.3", u"abc", u"-", u"."})
        EXPECT_THROW(XSDecimal{text}, ValueError) << QString::fromUtf16(text).toStdString();
    // Years before 1 have no year zero between them and year 1, so the leap rule works on the year
    // plus one: -0001 counts as 0 and -0401 as -400, both leap years. Also at the edge are hour 24
    // with zero minutes and seconds, an offset of 14 hours and a year of nine digits.
    for (const char16_t* text : {u"2024-02-29T00:00:00", u"1999-12-31T23:59:59.9999999Z", u"2000-01-01T24:00:00+14:00", u"-0044-03-15T12:00:00",
                                 u"-0001-02-29T00:00:00", u"-0401-02-29T00:00:00", u"123456789-12-31T00:00:00"})
        EXPECT_EQ(XSDateTime(text).text(), QStringView(text));
    // The counterparts, just past each edge: -0004 counts as -3 and -0400 as -399, so neither has
    // a 29 February. Years need at least four digits, take no padding beyond four, and stop at
    // nine. The trailing space is refused because the constructor doesn't trim; the reader
    // collapses white space before the value is checked.
    for (const char16_t* text : {u"2023-02-29T00:00:00", u"2024-13-01T00:00:00", u"2024-01-01", u"2024-01-01T25:00:00",
                                 u"2024-01-01T10:00:00+15:00", u"2024-01-01T10:00:00 ", u"24-01-01T10:00:00",
                                 u"999-01-01T00:00:00", u"02024-01-01T00:00:00", u"0000-01-01T00:00:00",
                                 u"-0004-02-29T00:00:00", u"-0400-02-29T00:00:00", u"1234567890-12-31T00:00:00"})
        EXPECT_THROW(XSDateTime{text}, ValueError) << QString::fromUtf16(text).toStdString();
}

// A text handed over whole is kept and refused as a viewed one is.
TEST(XsValues, TextsTakenOverAreKeptAndRejectedAlike)
{
    // These arguments are QString temporaries, where the cases above pass UTF-16 literals.
    EXPECT_EQ(XSDecimal(QStringLiteral("-1.50")).text(), u"-1.50");
    EXPECT_THROW(XSDecimal(QStringLiteral("1.2.3")), ValueError);
    EXPECT_EQ(XSDateTime(QStringLiteral("2024-02-29T00:00:00")).text(), u"2024-02-29T00:00:00");
    EXPECT_THROW(XSDateTime(QStringLiteral("2023-02-29T00:00:00")), ValueError);
}

TEST_F(SoapRuntime, RequiredAndNillableOnlyElementsAreAlwaysWritten)
{
    Reserva reserva;
    // A new object has the default number, an empty string and no date. The two required elements
    // go out with those defaults, while the date, which has no value to write, goes out as nil.
    EXPECT_EQ(body(reserva), "<n1:Codigo>0</n1:Codigo><n1:Nome></n1:Nome><n1:Quando xsi:nil=\"true\"/>");
    // A required element missing from a response is an error; a nillable-only one must be present too.
    const QByteArray missing = "<Reserva xmlns=\"urn:amostras\"><Nome/><Quando xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"/></Reserva>";
    // Nome and Quando are both acceptable here, so the absent Codigo is the one reason left for
    // the refusal.
    EXPECT_THROW(MessageReader(registry).read<Reserva>(missing), XmlReadError);
    const QByteArray complete = "<Reserva xmlns=\"urn:amostras\"><Codigo>5</Codigo><Nome>x</Nome><Quando>2024-01-01T00:00:00</Quando></Reserva>";
    auto read = MessageReader(registry).read<Reserva>(complete);
    EXPECT_EQ(read->Codigo, 5);
    EXPECT_EQ(read->Quando->text(), u"2024-01-01T00:00:00");
}

// Fills one object with integers, a double, arrays, an enumeration, anyType values and a decimal,
// checks the exact text, and then checks that the reader gets the same values back.
TEST_F(SoapRuntime, EveryValueKindOnTheWire)
{
    Amostra a;
    // The setters are called in another order than the elements are expected in: the document is
    // alphabetical, from Cores to Varios, so the order of the calls has no effect on the wire.
    a.setGrande(5'000'000'000LL);
    a.setRazao(0.1);
    // The least 32-bit int is built by subtraction because the literal 2147483648 doesn't itself
    // fit an int.
    a.setNumeros({-2147483647 - 1, 10, 20});
    a.setCores({Cor::Poupança, Cor::Vermelho});
    a.setQualquer(AnyValue::fromInt(42));
    a.setVarios({AnyValue::fromString(QStringLiteral("x")), AnyValue()});
    a.setValor(std::make_unique<XSDecimal>(u"-0.0100"));
    // 0.1 is written with 17 significant digits, enough to read back the identical double. The
    // arrays' namespace is declared twice, as n2 and n3, because the first declaration ends with
    // Numeros. The string literals are split after \xa7 because the letter a that follows would
    // otherwise be taken as another hex digit.
    EXPECT_EQ(body(a),
              "<n1:Cores><n1:Cor>Poupan\xc3\xa7" "a</n1:Cor><n1:Cor>Vermelho</n1:Cor></n1:Cores>"
              "<n1:Grande>5000000000</n1:Grande>"
              "<n1:Numeros xmlns:n2=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><n2:int>-2147483648</n2:int>"
              "<n2:int>10</n2:int><n2:int>20</n2:int></n1:Numeros>"
              "<n1:Qualquer xsi:type=\"xs:int\">42</n1:Qualquer><n1:Razao>0.10000000000000001</n1:Razao><n1:Valor>-0.0100</n1:Valor>"
              "<n1:Varios xmlns:n3=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\"><n3:anyType xsi:type=\"xs:string\">x</n3:anyType>"
              "<n3:anyType xsi:nil=\"true\"/></n1:Varios>");
    const QByteArray first = MessageWriter(registry).writeDocument(a);
    // Equal bytes alone would also result if the reader and writer altered a value in ways that
    // cancel out, so some of the fields are checked directly as well.
    EXPECT_EQ(roundTrip(a), first);
    auto back = MessageReader(registry).read<Amostra>(first);
    EXPECT_EQ(back->FGrande, 5'000'000'000LL);
    EXPECT_EQ(back->FCores.at(0), Cor::Poupança);
    EXPECT_DOUBLE_EQ(back->FRazao, 0.1);
}

TEST_F(SoapRuntime, LongAndDoubleEdges)
{
    // The first value is one more than the largest 32-bit int, so it shows a narrowing on the way;
    // the other two are the ends of the 64-bit range.
    for (qint64 v : {qint64(2147483648LL), std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        Amostra a;
        a.setGrande(v);
        EXPECT_EQ(MessageReader(registry).read<Amostra>(MessageWriter(registry).writeDocument(a))->FGrande, v);
    }
    // The comparison is between documents and not doubles because -0.0 == 0.0 is true, and a lost
    // sign would go unnoticed. 5e-324 is the smallest positive double and 1e308 lies near the
    // largest, so rounding at either end would show.
    for (double v : {std::numeric_limits<double>::infinity(), -0.0, 1e308, 5e-324}) {
        Amostra a;
        a.setRazao(v);
        EXPECT_EQ(roundTrip(a), MessageWriter(registry).writeDocument(a));
    }
    // One more than the largest 64-bit value. It must be refused and not wrapped round or clamped.
    const QByteArray tooBig = "<Amostra xmlns=\"urn:amostras\"><Grande>9223372036854775808</Grande></Amostra>";
    EXPECT_THROW(MessageReader(registry).read<Amostra>(tooBig), XmlReadError);
    // XML Schema spells infinity "INF". The lower-case form is one that common number parsers
    // accept, so this shows that the reader checks the spelling itself before converting.
    const QByteArray notDouble = "<Amostra xmlns=\"urn:amostras\"><Razao>inf</Razao></Amostra>";
    EXPECT_THROW(MessageReader(registry).read<Amostra>(notDouble), XmlReadError);
}

// Each typed value is read by its type's lexical space: XML white space around it collapses and no
// other space does; a refusal names the element.
TEST_F(SoapRuntime, TypedValuesAreReadByTheirLexicalSpace)
{
    // The spaces used here are the no-break, ideographic and em spaces and the line separator,
    // which Unicode-aware trimming would remove; \xD9\xA5 is an Arabic-Indic digit five. Among the
    // base64 cases two lack padding, and "QR==" leaves bits set that belong to no octet: R is 17,
    // whose low four bits are 0001, where the canonical form has zeros. Literals such as "\x80"
    // "5" are split so that the 5 isn't read as part of the escape.
    const struct {
        const char* content;
        const char* message;
    } refused[] = {
        {"<Grande>5\xC2\xA0</Grande>", "element Grande: \"5\xC2\xA0\" is not an xs:long value"},
        {"<Grande>\xE3\x80\x80" "5</Grande>", "element Grande: \"\xE3\x80\x80" "5\" is not an xs:long value"},
        {"<Grande>5\xE2\x80\xA8</Grande>", "element Grande: \"5\xE2\x80\xA8\" is not an xs:long value"},
        {"<Grande>\xE2\x80\x83" "5</Grande>", "element Grande: \"\xE2\x80\x83" "5\" is not an xs:long value"},
        {"<Grande>5&#160;</Grande>", "element Grande: \"5\xC2\xA0\" is not an xs:long value"},
        {"<Grande>\xD9\xA5</Grande>", "element Grande: \"\xD9\xA5\" is not an xs:long value"},
        {"<Grande>1 000</Grande>", "element Grande: \"1 000\" is not an xs:long value"},
        {"<Razao>1.5\xC2\xA0</Razao>", "element Razao: \"1.5\xC2\xA0\" is not an xs:double value"},
        {"<Razao>1e</Razao>", "element Razao: \"1e\" is not an xs:double value"},
        {"<Valor>\xE3\x80\x80" "1.5</Valor>", "element Valor: \"\xE3\x80\x80" "1.5\" is not an xs:decimal value"},
        {"<Numeros><int xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\">7\xC2\xA0</int></Numeros>",
         "element int: \"7\xC2\xA0\" is not an xs:int value"},
        {"<Cores><Cor>Azul\xC2\xA0</Cor></Cores>", "element Cor: \"Azul\xC2\xA0\" is no value of enumeration Cor"},
        {"<Reserva><Codigo>1</Codigo><Nome/><Quando>999-01-01T00:00:00</Quando></Reserva>",
         "element Quando: \"999-01-01T00:00:00\" is not an xs:dateTime value"},
        {"<Reserva><Codigo>1</Codigo><Nome/><Quando>02024-01-01T00:00:00</Quando></Reserva>",
         "element Quando: \"02024-01-01T00:00:00\" is not an xs:dateTime value"},
        {"<Reserva><Codigo>1</Codigo><Nome/><Quando>0000-01-01T00:00:00</Quando></Reserva>",
         "element Quando: \"0000-01-01T00:00:00\" is not an xs:dateTime value"},
        {"<Reserva><Codigo>1</Codigo><Nome/><Quando>2024-01-01T00:00:00\xC2\xA0</Quando></Reserva>",
         "element Quando: \"2024-01-01T00:00:00\xC2\xA0\" is not an xs:dateTime value"},
        {"<Dados>QQ</Dados>", "element Dados: \"QQ\" is not an xs:base64Binary value"},
        {"<Dados>QUJ</Dados>", "element Dados: \"QUJ\" is not an xs:base64Binary value"},
        {"<Dados>QR==</Dados>", "element Dados: \"QR==\" is not an xs:base64Binary value"},
        {"<Dados>QUJDRA==\xC2\xA0</Dados>", "element Dados: \"QUJDRA==\xC2\xA0\" is not an xs:base64Binary value"},
    };
    expectReadRefused(refused);

    // Around a value, and between the characters of base64Binary, space, tab, CR and LF collapse.
    const auto read = MessageReader(registry).read<Amostra>(typedDocument(
        "<Cores><Cor> Azul\n</Cor></Cores><Dados>\n  QUJD\r\n  RA==\n</Dados><Grande>\t+0005 </Grande>"
        "<Reserva><Codigo> -7</Codigo><Nome> a </Nome><Quando> 12024-01-01T00:00:00 </Quando></Reserva>"
        "<Valor>\n1.50\n</Valor>"));
    // White space goes from around the enumeration, binary, number, date and decimal values but
    // stays in the string. "+0005" reads as 5, since a plus sign and leading zeros are within the
    // integer lexical space.
    EXPECT_EQ(read->FCores.at(0), Cor::Azul);
    EXPECT_EQ(read->FDados, QByteArray("ABCD"));
    EXPECT_EQ(read->FGrande, 5);
    EXPECT_EQ(read->FReserva->Codigo, -7);
    EXPECT_EQ(read->FReserva->Nome, u" a "); // a string keeps its white space
    EXPECT_EQ(read->FReserva->Quando->text(), u"12024-01-01T00:00:00");
    EXPECT_EQ(read->FValor->text(), u"1.50");
    // The space stands between two groups of four characters here, without a line break.
    const auto lineWrapped = MessageReader(registry).read<Amostra>(typedDocument("<Dados>QUJD RA==</Dados>"));
    EXPECT_EQ(lineWrapped->FDados, QByteArray("ABCD"));
    // A carriage return that reaches the value, written as a reference as some serializers do, is
    // white space as well (a raw one reaches no value: XML reads it as a line feed).
    const auto withReturns = MessageReader(registry).read<Amostra>(typedDocument(
        "<Dados>QUJD&#13;\nRA==&#13;</Dados><Grande>&#13;7&#13;</Grande><Qualquer xsi:type=\"xsd:int\">&#13;9&#13;&#10;</Qualquer>"
        "<Valor>&#13;2.5</Valor>"));
    EXPECT_EQ(withReturns->FDados, QByteArray("ABCD"));
    EXPECT_EQ(withReturns->FGrande, 7);
    EXPECT_EQ(withReturns->FValor->text(), u"2.5");
    // An anyType value keeps its text as it arrived. The white space is ignored when the text is
    // checked as an xs:int but is still part of the stored value, unlike in the typed fields
    // above.
    EXPECT_EQ(withReturns->FQualquer, AnyValue(QStringLiteral("int"), QStringLiteral("\r9\r\n")));
    // '+' and '/' are the last two digits of the alphabet: 62 and 63.
    EXPECT_EQ(MessageReader(registry).read<Amostra>(typedDocument("<Dados>+/8=</Dados>"))->FDados, QByteArray("\xFB\xFF"));
    // The digits are 63, 62 and 0, which give the bits 111111 111110 000000. The first sixteen are
    // FF E0, and the last two are zero as the canonical form needs.
    EXPECT_EQ(MessageReader(registry).read<Amostra>(typedDocument("<Dados>/+A=</Dados>"))->FDados, QByteArray("\xFF\xE0"));

    // Octets are written in the canonical form, which reads back the same.
    Amostra amostra;
    // The length is given because the data is binary: it is five octets, the last of which is not
    // valid UTF-8 text.
    amostra.setDados(QByteArray("ABCD\xFF", 5));
    // ABC makes the group QUJD. The two octets left, 44 and FF, give the digits 17, 15 and 60,
    // which are R, P and 8, and one '=' completes the group.
    EXPECT_EQ(body(amostra), "<n1:Dados>QUJDRP8=</n1:Dados>");
    EXPECT_EQ(MessageReader(registry).read<Amostra>(MessageWriter(registry).writeDocument(amostra))->FDados, amostra.FDados);
}

TEST_F(SoapRuntime, NestingIsLimitedWithoutExhaustingTheStack)
{
    // The depth has to be checked while the reader goes down, since recursion through 100,000
    // levels could use up the stack long before the end of the input. A refusal that arrives as an
    // exception is what the test asks for.
    QByteArray xml = "<Amostra xmlns=\"urn:amostras\">";
    for (int i = 0; i < 100000; ++i)
        xml += "<Filho>";
    EXPECT_THROW(MessageReader(registry).read<Amostra>(xml), XmlReadError);
    // The limit counts the levels below the document element and not that element itself: with 3,
    // three nested Filho elements are read and a fourth is refused.
    MessageReader shallow(registry, ReadOptions{3});
    EXPECT_NO_THROW(shallow.read<Amostra>("<Amostra xmlns=\"urn:amostras\"><Filho><Filho><Filho/></Filho></Filho></Amostra>"));
    EXPECT_THROW(shallow.read<Amostra>("<Amostra xmlns=\"urn:amostras\"><Filho><Filho><Filho><Filho/></Filho></Filho></Filho></Amostra>"),
                 XmlReadError);
}

// What the limits answer: the message a caller sees for each.
TEST_F(SoapRuntime, LimitsRefuseInputWithAClearMessage)
{
    // Returns the complete message with its place, or "read" when the document is accepted, so one
    // comparison covers both outcomes. Other exceptions pass through and fail the test.
    auto messageOf = [&](const QByteArray& xml, ReadOptions options) -> std::string {
        try {
            MessageReader(registry, options).read<Amostra>(xml);
        } catch (const XmlReadError& e) {
            return e.what();
        }
        return "read";
    };
    const QByteArray small = "<Amostra xmlns=\"urn:amostras\"><Grande>1</Grande></Amostra>";
    // The document is 58 bytes long: 30 for the start tag, 18 for Grande and 10 for the end tag.
    // The size message gives no line or column, and the next check shows that a document of
    // exactly the limit is still read.
    EXPECT_EQ(messageOf(small, ReadOptions{.maxBytes = 20}), "input of 58 bytes is larger than the limit of 20 bytes");
    EXPECT_EQ(messageOf(small, ReadOptions{.maxBytes = 58}), "read");
    // The bytes after the document are spaces, which XML allows after the document element, so the
    // size is the one thing wrong with this input. Replacing as many bytes as are inserted keeps
    // the total at one over the limit.
    QByteArray huge(kDefaultMaxInputBytes + 1, ' ');
    huge.replace(0, small.size(), small);
    EXPECT_EQ(messageOf(huge, {}), "input of 33554433 bytes is larger than the limit of 33554432 bytes");

    // The attribute names are numbered because a repeated name would make the document ill-formed
    // and hide the limit. Grande stands on its own line after two spaces, which fixes the place
    // its message must name.
    auto withAttributes = [](int count, const QByteArray& value) {
        QByteArray xml = "<Amostra xmlns=\"urn:amostras\">\n  <Grande";
        for (int i = 0; i < count; ++i)
            xml += " a" + QByteArray::number(i) + "=\"" + value + "\"";
        return xml + ">1</Grande></Amostra>";
    };
    // The place is that of the '<' of the start tag, counted from 1, and not of the attribute that
    // goes over the limit.
    EXPECT_EQ(messageOf(withAttributes(kDefaultMaxAttributes + 1, "v"), {}),
              "an element with more than 256 attributes (line 2, column 3)");
    // Only attributes count: '=' in quoted values, comments and text does not.
    EXPECT_EQ(messageOf(withAttributes(kDefaultMaxAttributes, "a=b='c'"), {}), "read");
    // With room for a single attribute, the equals signs of the comment would go over the limit if
    // they were counted.
    EXPECT_EQ(messageOf("<!-- = = = --><Amostra xmlns=\"urn:amostras\" ><Razao>1</Razao></Amostra>", ReadOptions{.maxAttributes = 1}), "read");
    // Eighty thousand attributes on one element are refused before the parser sees them.
    EXPECT_NE(messageOf(withAttributes(80000, "v"), {}).find("more than 256 attributes"), std::string::npos);

    // Namespace declarations in force: those on an element and on each of its ancestors, each
    // one counted, a prefix declared again below as well. Each level is a line: the document
    // element (its default namespace one of its declarations), Filho for each middle level and
    // Grande innermost, declaring the counts given, of prefixes of its own or (again) of p0, p1...
    auto declaring = [](const std::vector<int>& counts, bool again) {
        // Builds the start tags in order and the end tags in reverse. Unless the prefixes repeat,
        // each carries its level in its name, so l1_0 and l2_0 are separate declarations; with
        // repeats, every level starts again at p0 or p1.
        QByteArray open, close;
        for (std::size_t level = 0; level < counts.size(); ++level) {
            const bool first = level == 0, last = level + 1 == counts.size();
            const QByteArray name = first ? "Amostra" : last ? "Grande" : "Filho";
            // The line break before every level but the first makes the line number in a message
            // equal to the level, counted from 1.
            open += (first ? "<" : "\n<") + name + (first ? " xmlns=\"urn:amostras\"" : "");
            // The document element starts at 1 because its default namespace already counts as
            // one. A count of 256 therefore gives 255 prefixes there and 256 on the levels below.
            for (int d = first ? 1 : 0; d < counts[level]; ++d)
                open += " xmlns:" + (again ? "p" : "l" + QByteArray::number(level) + "_") + QByteArray::number(d) + "=\"urn:d\"";
            open += ">";
            // Putting each end tag in front closes the innermost element first.
            close.prepend("</" + name + ">");
        }
        return open + "1" + close;
    };
    // Totals of 512 are read, and 513 is refused. The place named is where the start tag ends, not
    // where it begins: <Grande xmlns:l2_0="urn:d"> is 27 characters long, hence column 27, and
    // with the shorter prefix p0 it is 25. A second declaration adds 19 characters, hence 46.
    const struct {
        std::vector<int> counts;
        bool again;
        std::string expected;
        // The initializer lets a row leave its options out and so run under the default limits.
        ReadOptions options = {};
    } inForce[] = {
        {{256, 256}, false, "read"},
        {{128, 128, 128, 128}, false, "read"},
        {{256, 256}, true, "read"},
        {{256, 255, 1}, false, "read"},
        {{256, 256, 1}, false, "an element with more than 512 namespace declarations in force (line 3, column 27)"},
        {{128, 128, 128, 129}, false, "an element with more than 512 namespace declarations in force (line 4, column 2607)"},
        // 256 prefixes in force, each declared twice, and one of them a third time.
        {{256, 256, 1}, true, "an element with more than 512 namespace declarations in force (line 3, column 25)"},
        // The limit is the caller's to set, as the others are: raised, and lowered.
        {{256, 256, 1}, false, "read", ReadOptions{.maxDeclarationsInForce = 513}},
        {{256, 256, 2}, false, "an element with more than 513 namespace declarations in force (line 3, column 46)",
         ReadOptions{.maxDeclarationsInForce = 513}},
        {{2, 1}, false, "read", ReadOptions{.maxDeclarationsInForce = 3}},
        {{2, 2}, false, "an element with more than 3 namespace declarations in force (line 2, column 46)",
         ReadOptions{.maxDeclarationsInForce = 3}},
    };
    // The streamed text names the row that failed, since all rows share this one line.
    for (const auto& c : inForce)
        EXPECT_EQ(messageOf(declaring(c.counts, c.again), c.options), c.expected)
            << c.counts.size() << " levels " << c.again << ", limit " << c.options.maxDeclarationsInForce;
}

// The attribute limit finds each start tag wherever it stands: after long runs of whitespace and
// comments, and after quoted values that hold '=' and are longer than a few bytes.
TEST_F(SoapRuntime, TheAttributeLimitFindsStartTagsAfterLongTextsAndValues)
{
    // Accepts two attributes to an element, so a value or comment whose equals signs were taken
    // for attributes would go over the limit at once.
    auto messageOf = [&](const QByteArray& xml) -> std::string {
        try {
            MessageReader(registry, ReadOptions{.maxAttributes = 2}).read<Amostra>(xml);
        } catch (const XmlReadError& e) {
            return e.what();
        }
        return "read";
    };
    const QByteArray spaces(40, ' ');
    // Sixty characters holding thirty equals signs, used as an attribute value and as comment
    // text.
    const QByteArray equals = QByteArray("a=").repeated(30);
    auto document = [&](const QByteArray& attributes) {
        return "<Amostra xmlns=\"urn:amostras\" n=\"" + equals + "\">" + spaces + "<!-- " + equals + " -->" + spaces
            + "<Grande" + attributes + ">1</Grande></Amostra>";
    };
    // Both kinds of quotes are used, so the scan must end each value at the quote that opened it.
    EXPECT_EQ(messageOf(document(" a=\"" + equals + "\" b='" + equals + "'")), "read");
    // The column shows that the right tag was found: 95 characters of start tag, 40 spaces, a
    // comment of 69 and 40 more spaces make 244, so Grande begins at 245.
    EXPECT_EQ(messageOf(document(" a=\"1\" b=\"2\" c=\"3\"")), "an element with more than 2 attributes (line 1, column 245)");
}

TEST_F(SoapRuntime, TheWriterRefusesNestingTheReaderWouldRefuse)
{
    // Gives the root and as many nested Filho objects below it as asked for. The root isn't
    // counted, which matches how the reader counts depth.
    auto chain = [](int levels) {
        auto root = std::make_unique<Amostra>();
        Amostra* last = root.get();
        for (int i = 0; i < levels; ++i) {
            last->setFilho(std::make_unique<Amostra>());
            // Ownership has passed to the parent, so the next level is reached through the
            // parent's field; the root keeps the whole chain alive.
            last = last->FFilho.get();
        }
        return root;
    };
    const auto deepest = chain(kDefaultMaxDepth);
    const QByteArray xml = MessageWriter(registry).writeDocument(*deepest);
    // The deepest message the writer accepts must also be one the reader accepts under its own
    // default. If the two counted differently by a level, this line would fail.
    EXPECT_EQ(MessageWriter(registry).writeDocument(*MessageReader(registry).read<Amostra>(xml)), xml);
    // One level too many tests the edge, and 1000 tests that the refusal doesn't depend on being
    // close to it. The writer reports this as a SoapError, since nothing has been read.
    for (int levels : {kDefaultMaxDepth + 1, 1000}) {
        const auto tooDeep = chain(levels);
        try {
            MessageWriter(registry).writeDocument(*tooDeep);
            ADD_FAILURE() << levels;
        } catch (const SoapError& e) {
            EXPECT_STREQ(e.what(), "message nesting deeper than 64 levels");
        }
    }
    // Both sides follow the same setting.
    EXPECT_THROW(MessageWriter(registry, WriteOptions{3}).writeDocument(*chain(4)), SoapError);
    // The fourth level was refused just above under the same setting of 3, so three is exactly the
    // edge for both sides.
    EXPECT_NO_THROW(MessageReader(registry, ReadOptions{3}).read<Amostra>(MessageWriter(registry, WriteOptions{3}).writeDocument(*chain(3))));
}

// A document names a few namespaces in thousands of elements: each distinct namespace is checked
// and escaped once, whether the elements hand over the registry's own string or a copy of its text.
TEST_F(SoapRuntime, EachNamespaceOfADocumentIsCheckedOnce)
{
    // 30 levels, each with 100 ints (serialization arrays) and 100 QNames, each QName in a string
    // of its own holding "urn:q&1": about 6,000 elements in urn:amostras, the arrays' namespace
    // and urn:q&1.
    auto root = std::make_unique<Amostra>();
    // Points at the object being filled. The tree is owned by the root, and thirty levels stay
    // well within the default depth of 64.
    Amostra* level = root.get();
    for (int l = 0; l < 30; ++l) {
        IntArray numbers;
        AnyArray names;
        for (int i = 0; i < 100; ++i) {
            numbers.push_back(i);
            names.push_back(AnyValue::qualifiedName(QStringLiteral("urn:q&") + QString::number(1), QStringLiteral("x")));
        }
        level->setNumeros(numbers);
        level->setVarios(names);
        level->setReserva(std::make_unique<Reserva>());
        // The last round also adds a child, which stays empty, so the tree ends in a Filho without
        // content.
        level->setFilho(std::make_unique<Amostra>());
        level = level->FFilho.get();
    }
    QByteArray xml;
    // The output is made here rather than inside writeDocument so that its count of checked
    // namespaces can be asked for afterwards.
    XmlOutput out(&xml);
    MessageWriter(registry).writeElement(out, root.get(), kSampleNamespace, QStringLiteral("Amostra"));
    EXPECT_EQ(out.namespacesChecked(), 3);
    // 30 levels with 100 names each give 3000 values, and each one declares its prefix again with
    // the ampersand escaped. The text is shared between them but the declaration is not. A failure
    // prints only the start of the document, which is very long.
    EXPECT_EQ(xml.count(" xmlns:qn=\"urn:q&amp;1\">qn:x</"), 3000) << xml.left(2000).toStdString();

    // A namespace refused is refused each time it is asked for, and counts for nothing.
    XmlOutput refusing(&xml);
    // U+FFFE is no character that XML allows, so the namespace can't be written even in escaped
    // form.
    const QString unfit = QStringLiteral("urn:") + QChar(0xFFFE);
    // The second attempt matters: had the first one remembered the namespace as already seen, this
    // one would let it through.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(startElement(refusing, unfit, QStringLiteral("a")), ValueError) << attempt;
    EXPECT_EQ(refusing.namespacesChecked(), 0);
}

TEST_F(SoapRuntime, EntitiesAndForeignItemsAreRefused)
{
    // In order: a document type declaration with an entity, a text that is no value of Cor, an
    // array item under the wrong name, an anyType naming a type outside XML Schema, content inside
    // an element marked nil, and a reference to an entity that is not defined.
    const std::vector<QByteArray> cases = {
        "<!DOCTYPE a [<!ENTITY x \"y\">]><Amostra xmlns=\"urn:amostras\"/>",
        "<Amostra xmlns=\"urn:amostras\"><Cores><Cor>Verde</Cor></Cores></Amostra>",
        "<Amostra xmlns=\"urn:amostras\"><Cores><Item>Azul</Item></Cores></Amostra>",
        "<Amostra xmlns=\"urn:amostras\"><Qualquer xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:type=\"Pessoa\">x</Qualquer></Amostra>",
        "<Amostra xmlns=\"urn:amostras\"><Filho xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" i:nil=\"true\"><Grande>1</Grande></Filho></Amostra>",
        "<Amostra xmlns=\"urn:amostras\">&undefined;</Amostra>",
    };
    for (const QByteArray& xml : cases)
        EXPECT_THROW(MessageReader(registry).read<Amostra>(xml), XmlReadError) << xml.constData();
}

TEST_F(SoapRuntime, TextXmlCannotCarryIsRefusedNamingTheElement)
{
    // Positions are counted from 0 in UTF-16 units, so in "ab" followed by a surrogate the
    // surrogate is at 2. A high surrogate at the end and a low one at the start are both unpaired.
    const struct {
        QString text;
        std::string message;
    } cases[] = {
        {QStringLiteral("a") + QChar(0x1) + QStringLiteral("b"),
         "the value of Nome holds U+0001 at position 1, which XML cannot carry"},
        {QStringLiteral("x") + QChar(0xFFFE), "the value of Nome holds U+FFFE at position 1, which XML cannot carry"},
        {QString(QChar(0xFFFF)), "the value of Nome holds U+FFFF at position 0, which XML cannot carry"},
        {QStringLiteral("ab") + QChar(0xD800), "the value of Nome holds an unpaired surrogate U+D800 at position 2"},
        {QString(QChar(0xDC00)) + QStringLiteral("z"), "the value of Nome holds an unpaired surrogate U+DC00 at position 0"},
    };
    for (const auto& c : cases) {
        Reserva reserva;
        // The field takes any text without complaint; the check happens when the message is
        // written, which is why the assignment stands outside the try block.
        reserva.Nome = c.text;
        try {
            MessageWriter(registry).writeDocument(reserva);
            ADD_FAILURE() << c.message;
        } catch (const ValueError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // A pair of surrogates is one character beyond the basic plane, and travels.
    Reserva reserva;
    // This character takes two UTF-16 units, D83D and DE00. A check that looked at single units
    // would refuse both of them.
    reserva.Nome = QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(MessageReader(registry).read<Reserva>(MessageWriter(registry).writeDocument(reserva))->Nome, reserva.Nome);
}

TEST_F(SoapRuntime, ACarriageReturnTravelsAsACharacterReference)
{
    Reserva reserva;
    reserva.Nome = QStringLiteral("linha 1\r\nlinha 2\r");
    // XML parsers turn a raw CR, or a CR followed by LF, into a single LF. Written as a reference
    // the CR survives, while the line feed needs no such care and stays raw.
    EXPECT_EQ(body(reserva), "<n1:Codigo>0</n1:Codigo><n1:Nome>linha 1&#13;\nlinha 2&#13;</n1:Nome><n1:Quando xsi:nil=\"true\"/>");
    EXPECT_EQ(MessageReader(registry).read<Reserva>(MessageWriter(registry).writeDocument(reserva))->Nome,
              u"linha 1\r\nlinha 2\r");
    // Inside an anyType value too.
    Amostra amostra;
    amostra.setQualquer(AnyValue::fromString(QStringLiteral("a\rb")));
    EXPECT_EQ(body(amostra), "<n1:Qualquer xsi:type=\"xs:string\">a&#13;b</n1:Qualquer>");
}

TEST_F(SoapRuntime, OnlyNillableElementsAreWrittenAsNil)
{
    // Valor is optional and not nillable: set without a value it is left out. Filho and Reserva are
    // optional and nillable; Quando of a booking is nillable alone.
    Amostra amostra;
    // Calling the setter marks the element as specified although there is no value. That is the
    // conflict the writer has to settle, and it does so by the nillable flag.
    amostra.setValor(nullptr);
    EXPECT_EQ(body(amostra), "");
    amostra.setFilho(nullptr);
    // An empty array goes out as nil, so the receiver can't tell an empty array from an absent one
    // marked nil.
    amostra.setNumeros({});
    EXPECT_EQ(body(amostra), "<n1:Filho xsi:nil=\"true\"/><n1:Numeros xsi:nil=\"true\"/>");
    auto back = MessageReader(registry).read<Amostra>(MessageWriter(registry).writeDocument(amostra));
    // Left out and nil stay distinct after reading: an element that was absent is not marked
    // specified, while one that was present as nil is.
    EXPECT_FALSE(back->FValor_Specified);
    EXPECT_TRUE(back->FFilho_Specified);
}

TEST_F(SoapRuntime, ANamedTypeMustAgreeWithTheDeclarationAndTheValue)
{
    // Most cases turn on the type named; others on a value outside that type, an item in a foreign
    // namespace or an href. Types are compared by namespace and name, so "a:int" isn't xs:int. The
    // last row names the right type and has an empty href: the presence of the attribute is what
    // counts, not its value.
    const struct {
        const char* content;
        const char* message;
    } refused[] = {
        {"<Grande xsi:type=\"xsd:string\">5</Grande>",
         "element Grande names type {http://www.w3.org/2001/XMLSchema}string where its declaration gives xs:long"},
        {"<Grande xsi:type=\"q:long\">5</Grande>", "xsi:type \"q:long\" names a prefix that is not declared"},
        // xsi:type is a QName: an empty one names no type, and only XML white space collapses.
        {"<Grande xsi:type=\"\">5</Grande>", "xsi:type \"\" of element Grande is no qualified name"},
        {"<Grande xsi:type=\"xsd:long&#160;\">5</Grande>", "xsi:type \"xsd:long\xC2\xA0\" of element Grande is no qualified name"},
        {"<Qualquer xsi:type=\"xsd:int\">abc</Qualquer>", "element Qualquer: \"abc\" is not an xs:int value"},
        {"<Qualquer xsi:type=\"xsd:boolean\">2</Qualquer>", "element Qualquer: \"2\" is not an xs:boolean value"},
        {"<Qualquer xsi:type=\"xsd:short\">-32769</Qualquer>", "element Qualquer: \"-32769\" is not an xs:short value"},
        {"<Numeros><int xmlns=\"urn:outro\">1</int></Numeros>",
         "unexpected item {urn:outro}int in array Numeros, expected {http://schemas.microsoft.com/2003/10/Serialization/Arrays}int"},
        {"<Qualquer xsi:type=\"a:int\">1</Qualquer>",
         "anyType value of type {urn:amostras}int, which is no XML Schema type"},
        {"<Reserva xsi:type=\"a:Amostra\"><Codigo>1</Codigo><Nome/><Quando xsi:nil=\"true\"/></Reserva>",
         "element Reserva names type {urn:amostras}Amostra, which is not {urn:amostras}Reserva nor a type derived from it"},
        {"<Numeros><int xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\" xsi:type=\"xsd:string\">1</int></Numeros>",
         "element int names type {http://www.w3.org/2001/XMLSchema}string where its declaration gives xs:int"},
        {"<Grande href=\"#g\"/>",
         "element Grande refers to a value elsewhere (href), which is read only for a call's accessors and array items"},
        {"<Grande xsi:type=\"xsd:long\" href=\"\">5</Grande>",
         "element Grande refers to a value elsewhere (href), which is read only for a call's accessors and array items"},
    };
    expectReadRefused(refused);
    // The declared type named, through any prefix bound to its namespace, is read.
    auto read = MessageReader(registry).read<Amostra>(
        typedDocument("<Grande xsi:type=\"xsd:long\">5</Grande><Qualquer xmlns:s=\"http://www.w3.org/2001/XMLSchema\" xsi:type=\"s:int\">-3</Qualquer>"
                 "<Reserva xsi:type=\"a:Reserva\"><Codigo>1</Codigo><Nome/><Quando xsi:nil=\"true\"/></Reserva>"));
    // The anyType above names its type through a prefix declared on that very element, so prefixes
    // must be resolved with the element's own declarations in scope.
    EXPECT_EQ(read->FGrande, 5);
    EXPECT_EQ(read->FQualquer, AnyValue::fromInt(-3));
    EXPECT_EQ(read->FReserva->Codigo, 1);
}

// A named type that one element may carry is refused where the next element's declaration gives
// another type, though the same name in the same scope passed just before.
TEST_F(SoapRuntime, ANamedTypeIsCheckedForEachDeclarationThatMeetsIt)
{
    // The name resolves to the same type both times, but whether that type is acceptable depends
    // on the element's declaration, so passing once settles nothing for the next element. In the
    // last row the name passes one level down, inside Filho, and is then refused outside it.
    const struct {
        const char* content;
        const char* message;
    } refused[] = {
        {"<Grande xsi:type=\"xsd:long\">5</Grande><Razao xsi:type=\"xsd:long\">1</Razao>",
         "element Razao names type {http://www.w3.org/2001/XMLSchema}long where its declaration gives xs:double"},
        {"<Filho xsi:type=\"a:Amostra\"/><Reserva xsi:type=\"a:Amostra\"><Codigo>1</Codigo><Nome/><Quando xsi:nil=\"true\"/></Reserva>",
         "element Reserva names type {urn:amostras}Amostra, which is not {urn:amostras}Reserva nor a type derived from it"},
        {"<Filho xsi:type=\"a:Amostra\"><Grande xsi:type=\"xsd:long\">1</Grande></Filho><Razao xsi:type=\"xsd:long\">1</Razao>",
         "element Razao names type {http://www.w3.org/2001/XMLSchema}long where its declaration gives xs:double"},
    };
    expectReadRefused(refused);
}

TEST_F(SoapRuntime, EdgeValuesOfTheWireRules)
{
    const auto document = [](const char* content) {
        return QByteArray("<Amostra xmlns=\"urn:amostras\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">")
            + content + "</Amostra>";
    };
    // The least xs:short is an anyType value; "1" says nil as "true" does.
    auto read = MessageReader(registry).read<Amostra>(
        document("<Qualquer xsi:type=\"xsd:short\">-32768</Qualquer><Reserva xsi:nil=\"1\"/>"));
    // -32768 is the lowest xs:short, one above the value that is refused elsewhere. The stored
    // value keeps the type's name and the text, not a converted number.
    EXPECT_EQ(read->FQualquer, AnyValue(QStringLiteral("short"), QStringLiteral("-32768")));
    // Reserva has required elements, yet an empty one is accepted here because nil replaces its
    // content. It counts as specified while its pointer stays null, so callers must test the
    // pointer before using it.
    EXPECT_TRUE(read->FReserva_Specified);
    EXPECT_EQ(read->FReserva, nullptr);
    // "0" is the other spelling of false, so the element isn't nil and its content is read as
    // usual.
    read = MessageReader(registry).read<Amostra>(document("<Reserva xsi:nil=\"0\"><Codigo>4</Codigo><Nome/><Quando xsi:nil=\"true\"/></Reserva>"));
    // ASSERT ends the test here on a null pointer; EXPECT would carry on to the dereference below.
    ASSERT_NE(read->FReserva, nullptr);
    EXPECT_EQ(read->FReserva->Codigo, 4);
}

TEST_F(SoapRuntime, TheWriterRefusesAnAnyTypeValueItsReaderWouldRefuse)
{
    // An AnyValue can be built with an unknown type or a text that doesn't fit, since its
    // constructor makes no check. The writer therefore checks before the value goes out, with the
    // same wording the reader uses for the same mistake.
    const struct {
        AnyValue value;
        std::string message;
    } refused[] = {
        {AnyValue(QStringLiteral("int"), QStringLiteral("abc")), "element Qualquer: \"abc\" is not an xs:int value"},
        {AnyValue(QStringLiteral("evil"), QStringLiteral("1")), "element Qualquer: anyType value of unsupported type \"evil\""},
        {AnyValue(QStringLiteral("short"), QStringLiteral("32768")), "element Qualquer: \"32768\" is not an xs:short value"},
    };
    for (const auto& c : refused) {
        Amostra amostra;
        amostra.setQualquer(c.value);
        try {
            MessageWriter(registry).writeDocument(amostra);
            ADD_FAILURE() << c.message;
        } catch (const ValueError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    Amostra amostra;
    // Array items are named in the message by the item's element, anyType, and not by the array
    // Varios that holds them.
    amostra.setVarios({AnyValue(QStringLiteral("boolean"), QStringLiteral("talvez"))});
    try {
        MessageWriter(registry).writeDocument(amostra);
        ADD_FAILURE();
    } catch (const ValueError& e) {
        EXPECT_EQ(std::string(e.what()), "element anyType: \"talvez\" is not an xs:boolean value");
    }
    // The same object is used again, so the bad item has to go first; the emptied array then
    // appears as nil in the expected text.
    amostra.setVarios({});
    amostra.setQualquer(AnyValue(QStringLiteral("short"), QStringLiteral("-32768")));
    EXPECT_EQ(body(amostra), "<n1:Qualquer xsi:type=\"xs:short\">-32768</n1:Qualquer><n1:Varios xsi:nil=\"true\"/>");
}

TEST(SoapRegistries, FirstRegistrationWinsRepeatsAreIgnoredFlagsAccumulate)
{
    // Uses an empty registry instead of the fixture, because the sample registrations would
    // already have claimed these types and names.
    Registry registry;
    RemotableTypeRegistry& types = registry.types();
    const NamespaceRef ns = NamespaceRef::literal(kSampleNamespace);
    // An item name for a type not registered yet is ignored.
    EXPECT_FALSE(types.registerExternalPropName(Amostra::staticDescriptor(), QStringLiteral("Numeros"), QStringLiteral("[ArrayItemName=\"int\"]")));
    // The return value tells whether the call added something: true the first time and false for
    // the repeat, which changes nothing.
    EXPECT_TRUE(types.registerXSClass(Amostra::staticDescriptor(), ns, QStringLiteral("Amostra"), {}, nullptr, false));
    EXPECT_FALSE(types.registerXSClass(Amostra::staticDescriptor(), ns, QStringLiteral("Amostra"), {}, nullptr, false));
    // A second class under the same XML name and namespace: lookups still find the first.
    EXPECT_TRUE(types.registerXSClass(Reserva::staticDescriptor(), ns, QStringLiteral("Outra"), QStringLiteral("Amostra"), nullptr, false));
    // Both classes are registered, since both calls returned true, but the lookup by XML name
    // gives the one registered first.
    EXPECT_EQ(types.findClass(kSampleNamespace, u"Amostra")->type, &Amostra::staticDescriptor());
    // The attribute text has to have its brackets and quotes. The next call has them but names a
    // property Amostra doesn't have, and that is refused as well.
    EXPECT_FALSE(types.registerExternalPropName(Amostra::staticDescriptor(), QStringLiteral("Numeros"), QStringLiteral("ArrayItemName=int")));
    EXPECT_FALSE(types.registerExternalPropName(Amostra::staticDescriptor(), QStringLiteral("Nada"), QStringLiteral("[ArrayItemName=\"int\"]")));

    static const InterfaceDescriptor iface{QStringLiteral("IAmostras"), {{QStringLiteral("Buscar"), {}, {}}}};
    InvokableRegistry& interfaces = registry.interfaces();
    // Options can't be stored before their interface is known, so registerInterface has to come
    // first. The same call is made again below, once the interface is there.
    EXPECT_FALSE(interfaces.registerInvokeOptions(iface, invoke::Document)); // not registered yet
    EXPECT_TRUE(interfaces.registerInterface(iface, NamespaceRef::defaultService(), QStringLiteral("utf-8")));
    // A second registration is refused even though its namespace and encoding differ, and the
    // entry keeps the values of the first, as checked below.
    EXPECT_FALSE(interfaces.registerInterface(iface, NamespaceRef::literal(QStringLiteral("urn:outro")), QStringLiteral("ISO-8859-1")));
    interfaces.registerInvokeOptions(iface, invoke::Document);
    // Unlike the interface itself, a method's return name isn't fixed by the first call: the
    // second name is the one the entry holds afterwards.
    interfaces.registerMethodInfo(iface, QStringLiteral("Buscar"), QStringLiteral("Primeiro"), 1);
    interfaces.registerMethodInfo(iface, QStringLiteral("Buscar"), QStringLiteral("BuscarResult"), 5);
    interfaces.registerParamInfo(iface, QStringLiteral("Buscar"), QStringLiteral("p"), nullptr, {}, flag::Nillable);
    // The second call adds its flag to the first one's, so a parameter's flags can be registered
    // in separate steps.
    interfaces.registerParamInfo(iface, QStringLiteral("Buscar"), QStringLiteral("p"), nullptr, {}, flag::Optional);
    auto entry = interfaces.find(iface);
    // The checks below go through the entry, so the test stops here if the lookup finds nothing.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->namespaceUri, u"http://tempuri.org/");
    EXPECT_EQ(entry->encoding, u"utf-8");
    EXPECT_EQ(entry->options, invoke::Document);
    EXPECT_EQ(entry->methods[QStringLiteral("Buscar")].returnName, u"BuscarResult");
    EXPECT_EQ(entry->methods[QStringLiteral("Buscar")].params[QStringLiteral("p")].flags, flag::Optional | flag::Nillable);
}

TEST(SoapRegistries, NamespaceRolesResolveThroughTheSettings)
{
    NamespaceSettings settings;
    settings.dataContractBase = QStringLiteral("https://contracts.example");
    // The base from the settings is followed by "/2004/07/" and the contract's name. The other
    // roles checked here keep their default bases, and a literal one is returned untouched
    // whatever the settings say.
    EXPECT_EQ(settings.resolve(NamespaceRef::dataContract(QStringLiteral("Dominio.X"))), u"https://contracts.example/2004/07/Dominio.X");
    EXPECT_EQ(settings.resolve(NamespaceRef::serializationArrays()), u"http://schemas.microsoft.com/2003/10/Serialization/Arrays");
    EXPECT_EQ(settings.resolve(NamespaceRef::message()), u"http://schemas.microsoft.com/Message");
    EXPECT_EQ(settings.resolve(NamespaceRef::literal(QStringLiteral("urn:x"))), u"urn:x");
}

// Records what it is asked to send and answers with a canned envelope.
struct FakeTransport : Transport {
    // Stays empty until send is called, so a test can also use it to show that nothing was sent.
    QByteArray sent;
    QString action;
    // Must be set before a call that reads a response; send returns it whatever the request was.
    QByteArray answer;
    QByteArray send(const QByteArray& envelope, const QString& soapAction, const QString&) override
    {
        sent = envelope;
        action = soapAction;
        return answer;
    }
};

// Adds an interface with one operation, Enviar, whose four parameters cover an integer, a string,
// a message and an enumeration. Tests that need other settings pass the same interface to a
// registry of their own through registerInterface.
class SoapCalls : public SoapRuntime {
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called here; without it the sample
        // types would be unknown to the registry.
        SoapRuntime::SetUp();
        iface.name = QStringLiteral("IAmostras");
        OperationDescriptor op;
        op.name = QStringLiteral("Enviar");
        // Arguments are matched to these by position, so calls must give the four values in this
        // order. The message and enumeration parameters carry a way to reach their descriptors,
        // which the writer needs for the content.
        op.params = {{QStringLiteral("codigo"), ElementKind::Int}, {QStringLiteral("nome"), ElementKind::String},
                     {QStringLiteral("amostra"), ElementKind::Message, &Amostra::staticDescriptor},
                     {QStringLiteral("cor"), ElementKind::Enumeration, nullptr, [] () -> const EnumDescriptor& { return descriptorOf(Cor{}); }}};
        op.result = {QStringLiteral("EnviarResult"), ElementKind::Message, &Amostra::staticDescriptor};
        iface.operations.push_back(op);
        registerInterface(registry);
    }
    void registerInterface(Registry& into) const
    {
        InvokableRegistry& r = into.interfaces();
        // Goes first, because options for an interface that isn't registered are refused.
        r.registerInterface(iface, NamespaceRef::defaultService(), QStringLiteral("utf-8"));
        // The placeholder is replaced by the operation's name for each call: for Enviar the action
        // ends in IAmostras/Enviar.
        r.registerDefaultSOAPAction(iface, QStringLiteral("http://tempuri.org/IAmostras/%operationName%"));
        r.registerInvokeOptions(iface, invoke::Document);
        r.registerMethodInfo(iface, QStringLiteral("Enviar"), QStringLiteral("EnviarResult"), 5);
    }
    // Passed to both the registry and the client. Operations added to it later are usable without
    // registering the interface again, since the client is given the descriptor with each call.
    InterfaceDescriptor iface;
};

TEST_F(SoapCalls, DocumentLiteralRequestAndResponseThroughTheTransport)
{
    FakeTransport transport;
    // The result element belongs to the service's namespace and its content to the samples'
    // namespace, which is how document/literal messages mix the two.
    transport.answer =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<EnviarResponse xmlns=\"http://tempuri.org/\"><EnviarResult xmlns:a=\"urn:amostras\"><a:Grande>3000000000</a:Grande></EnviarResult></EnviarResponse>"
        "</s:Body></s:Envelope>";
    SoapClient client(registry, transport);
    Amostra amostra;
    amostra.setRazao(1.5);
    // The last argument pairs the enumeration's descriptor with a numeric value; 1 is written as
    // Poupança.
    auto result = client.call(iface, QStringLiteral("Enviar"),
                              {qint32(7), QStringLiteral("n"), static_cast<const Remotable*>(&amostra), EnumArgument{&descriptorOf(Cor{}), 1}});
    EXPECT_EQ(transport.action, u"http://tempuri.org/IAmostras/Enviar");
    // The amostra element itself takes the service's prefix n1, while its members use n2, declared
    // on the element that first needs it.
    EXPECT_EQ(transport.sent.toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
              " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>"
              "<n1:Enviar xmlns:n1=\"http://tempuri.org/\"><n1:codigo>7</n1:codigo><n1:nome>n</n1:nome>"
              "<n1:amostra xmlns:n2=\"urn:amostras\"><n2:Razao>1.5</n2:Razao></n1:amostra><n1:cor>Poupan\xc3\xa7" "a</n1:cor>"
              "</n1:Enviar></soap:Body></soap:Envelope>\n");
    ASSERT_TRUE(result);
    // Three thousand million doesn't fit a signed 32-bit integer, so the value also shows that the
    // field isn't narrowed on the way through a call.
    EXPECT_EQ(static_cast<Amostra&>(*result).FGrande, 3000000000LL);
}

TEST_F(SoapCalls, RequestTextIsCheckedAndAParameterIsNilOnlyWhereRegisteredNillable)
{
    FakeTransport transport;
    SoapClient client(registry, transport);
    Amostra amostra;
    try {
        client.writeRequest(iface, QStringLiteral("Enviar"),
                            {qint32(1), QStringLiteral("a") + QChar(0x1), static_cast<const Remotable*>(&amostra),
                             EnumArgument{&descriptorOf(Cor{}), 0}});
        ADD_FAILURE();
    } catch (const ValueError& e) {
        // The message names the parameter, nome, as it would name a property of an object. The
        // text is checked while the request is built, before a transport comes into it.
        EXPECT_EQ(std::string(e.what()), "the value of nome holds U+0001 at position 1, which XML cannot carry");
    }
    const QByteArray withCr = client.writeRequest(
        iface, QStringLiteral("Enviar"), {qint32(1), QStringLiteral("a\rb"), static_cast<const Remotable*>(&amostra), EnumArgument{&descriptorOf(Cor{}), 0}});
    EXPECT_TRUE(withCr.contains("<n1:nome>a&#13;b</n1:nome>")) << withCr.toStdString();

    // Two operations alike but for the nillable flag of their decimal and object parameters.
    for (const char* name : {"Criar", "Atualizar"}) {
        // The operations are added to the descriptor after the interface was registered, so what
        // is registered for them below is just the nillable flags of Atualizar.
        OperationDescriptor op;
        op.name = QString::fromLatin1(name);
        op.params = {{QStringLiteral("codigo"), ElementKind::Int}, {QStringLiteral("faixa"), ElementKind::Decimal},
                     {QStringLiteral("amostra"), ElementKind::Message, &Amostra::staticDescriptor}};
        op.result = {op.name + QStringLiteral("Result"), ElementKind::Message, &Amostra::staticDescriptor};
        iface.operations.push_back(op);
    }
    for (const char* param : {"faixa", "amostra"})
        registry.interfaces().registerParamInfo(iface, QStringLiteral("Atualizar"), QString::fromLatin1(param), nullptr, {}, flag::Nillable);
    // The casts say which kind of argument each null is; a bare nullptr would not tell a decimal
    // from an object.
    const std::vector<Argument> none = {qint32(3), static_cast<const XSDecimal*>(nullptr), static_cast<const Remotable*>(nullptr)};
    auto bodyOf = [](const QByteArray& envelope) {
        const QString xml = QString::fromUtf8(envelope);
        // 11 is the length of "<soap:Body>", so the text starts just after the tag.
        const qsizetype start = xml.indexOf(QStringLiteral("<soap:Body>")) + 11;
        return xml.mid(start, xml.indexOf(QStringLiteral("</soap:Body>")) - start).toStdString();
    };
    // A null argument for a parameter that isn't nillable is left out entirely. With the flag, the
    // same arguments give the two nil elements expected next.
    EXPECT_EQ(bodyOf(client.writeRequest(iface, QStringLiteral("Criar"), none)),
              "<n1:Criar xmlns:n1=\"http://tempuri.org/\"><n1:codigo>3</n1:codigo></n1:Criar>");
    EXPECT_EQ(bodyOf(client.writeRequest(iface, QStringLiteral("Atualizar"), none)),
              "<n1:Atualizar xmlns:n1=\"http://tempuri.org/\"><n1:codigo>3</n1:codigo><n1:faixa xsi:nil=\"true\"/>"
              "<n1:amostra xsi:nil=\"true\"/></n1:Atualizar>");
}

// A namespace of the settings may hold what an attribute value escapes: the writers declare it
// escaped, once, where it is first needed, and it reads back as it was.
TEST_F(SoapCalls, NamespacesFromTheSettingsAreWrittenEscaped)
{
    // The service namespace holds an ampersand, quotes, a tab and angle brackets. The tab matters
    // most: left raw in an attribute, it would be read back as a space, giving a different
    // namespace.
    NamespaceSettings settings;
    settings.defaultService = QStringLiteral("http://h/?a=1&b=\"2\"\t<3>");
    settings.serializationBase = QStringLiteral("urn:s&t");
    // The fixture's registry was made with the default settings, so this test needs one of its
    // own, with the types and the interface registered again.
    Registry escaped(settings);
    registerSamples(escaped);
    registerInterface(escaped);
    Amostra amostra;
    amostra.setNumeros({1});
    amostra.setVarios({AnyValue::fromInt(2)});
    FakeTransport transport;
    // The prefix numbers run on through the document. The arrays' namespace is declared as n3 and
    // again as n4, because Numeros and Varios are siblings and the first declaration has ended by
    // the second.
    EXPECT_EQ(SoapClient(escaped, transport)
                  .writeRequest(iface, QStringLiteral("Enviar"),
                                {qint32(7), QStringLiteral("n"), static_cast<const Remotable*>(&amostra), EnumArgument{&descriptorOf(Cor{}), 2}})
                  .toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\""
              " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><soap:Body>"
              "<n1:Enviar xmlns:n1=\"http://h/?a=1&amp;b=&quot;2&quot;&#9;&lt;3&gt;\"><n1:codigo>7</n1:codigo><n1:nome>n</n1:nome>"
              "<n1:amostra xmlns:n2=\"urn:amostras\"><n2:Numeros xmlns:n3=\"urn:s&amp;t/2003/10/Serialization/Arrays\"><n3:int>1</n3:int>"
              "</n2:Numeros><n2:Varios xmlns:n4=\"urn:s&amp;t/2003/10/Serialization/Arrays\"><n4:anyType xsi:type=\"xs:int\">2</n4:anyType>"
              "</n2:Varios></n1:amostra><n1:cor>Azul</n1:cor></n1:Enviar></soap:Body></soap:Envelope>\n");
    // Reader and writer must share the registry with these settings, since the namespace expected
    // of array items is built from them.
    const auto back = MessageReader(escaped).read<Amostra>(MessageWriter(escaped).writeDocument(amostra));
    EXPECT_EQ(back->FNumeros, IntArray{1});
    EXPECT_EQ(back->FVarios, AnyArray{AnyValue::fromInt(2)});

    // An RPC call too: its operation's element under the prefix declared for its namespace.
    InterfaceDescriptor rpc;
    rpc.name = QStringLiteral("IRpc");
    OperationDescriptor op;
    op.name = QStringLiteral("Contar");
    op.params = {{QStringLiteral("codigo"), ElementKind::Int}};
    rpc.operations.push_back(op);
    escaped.interfaces().registerInterface(rpc, NamespaceRef::literal(QStringLiteral("urn:r&s\"")), QStringLiteral("utf-8"));
    const QString request = QString::fromUtf8(RpcClient(escaped, transport).writeRequest(rpc, QStringLiteral("Contar"), {qint32(3)}));
    // The search leaves out the closing '>' because this tag carries attributes. The slice keeps
    // the tag, since the escaped declaration checked here stands on it; the operation uses that
    // prefix and its parameter has none.
    const qsizetype start = request.indexOf(QStringLiteral("<SOAP-ENV:Body"));
    EXPECT_EQ(request.mid(start, request.indexOf(QStringLiteral("</SOAP-ENV:Body>")) - start).toStdString(),
              "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:NS1=\"urn:r&amp;s&quot;\">"
              "<NS1:Contar><codigo xsi:type=\"xs:int\">3</codigo></NS1:Contar>");

    // A namespace XML cannot carry is refused before anything is sent.
    const struct {
        QChar unfit;
        std::string refusal;
    } unfitCases[] = {
        {QChar(0x7), "holds U+0007 at position 9, which XML cannot carry"},
        {QChar(0xFFFE), "holds U+FFFE at position 9, which XML cannot carry"},
        {QChar(0xFFFF), "holds U+FFFF at position 9, which XML cannot carry"},
        {QChar(0xDBFF), "holds an unpaired surrogate U+DBFF at position 9"},
    };
    for (const auto& c : unfitCases) {
        // The unfit character follows nine others, so counted from 0 it stands at position 9.
        settings.defaultService = QStringLiteral("http://h/") + c.unfit;
        Registry unfit(settings);
        registerSamples(unfit);
        registerInterface(unfit);
        try {
            // Uses call and not writeRequest, so that a namespace let through would reach the
            // transport and be recorded there.
            SoapClient(unfit, transport).call(iface, QStringLiteral("Enviar"),
                                              {qint32(7), QStringLiteral("n"), static_cast<const Remotable*>(nullptr), EnumArgument{&descriptorOf(Cor{}), 0}});
            ADD_FAILURE() << "sent: " << c.refusal;
        } catch (const ValueError& e) {
            const std::string what = e.what();
            // The first 20 characters are the word, the space, the quote and the nine characters
            // before the unfit one. The text from "holds" on is compared separately, so the unfit
            // character itself needs no spelling out in the expectation.
            EXPECT_EQ(what.substr(0, 20), "namespace \"http://h/") << c.refusal;
            EXPECT_EQ(what.substr(what.find("\" holds") + 2), c.refusal);
        }
        // This also relies on the requests above having been written without being sent: the
        // transport is shared and still holds nothing.
        EXPECT_TRUE(transport.sent.isEmpty()) << c.refusal;
    }
}

// The detail of a fault is handed on as XML with the same expanded names and values: namespaces
// and attribute values escaped, a carriage return kept, a prefix declared outside it declared.
TEST_F(SoapCalls, AFaultsDetailIsCopiedWithItsNamesAndValues)
{
    FakeTransport transport;
    SoapClient client(registry, transport);
    // Prefix e is declared on the envelope, outside the detail, and is used there by an attribute
    // and by an element. Copied as bare text, the detail would lose that declaration and no longer
    // be readable.
    const QByteArray fault =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:e=\"urn:e&amp;f\"><s:Body><s:Fault>"
        "<faultcode>s:Server</faultcode><faultstring>falhou</faultstring><detail>texto&#13;"
        "<n1:Erro xmlns:n1=\"urn:a&amp;b&lt;c&quot;d&#9;e&#13;&#10;\" codigo=\"1&quot;2&#9;3&#13;\" e:nivel=\"alto\">"
        "<e:causa>x&#13;y<![CDATA[<z>]]></e:causa></n1:Erro></detail></s:Fault></s:Body></s:Envelope>";
    std::string detail;
    try {
        client.readResponse(iface, QStringLiteral("Enviar"), fault);
        ADD_FAILURE() << "read as an answer";
    } catch (const SoapFault& f) {
        detail = f.detail();
    }
    // The declaration of e moves to the outermost copied element and isn't repeated on e:causa
    // inside it. The tab and line breaks in attribute values stay as references, as they would
    // otherwise be read back as spaces. The CDATA section is kept as one.
    EXPECT_EQ(detail, "texto&#13;<n1:Erro xmlns:n1=\"urn:a&amp;b&lt;c&quot;d&#9;e&#13;&#10;\" xmlns:e=\"urn:e&amp;f\""
                      " codigo=\"1&quot;2&#9;3&#13;\" e:nivel=\"alto\"><e:causa>x&#13;y<![CDATA[<z>]]></e:causa></n1:Erro>");
    // Read as XML, the same names and values.
    QXmlStreamReader copy("<d>" + QByteArray::fromStdString(detail) + "</d>");
    // The detail begins with text and so has no single root; the element d wrapped around it makes
    // it a document. This step moves onto d, and the next one reads the text inside it.
    copy.readNextStartElement();
    EXPECT_EQ(copy.readNext(), QXmlStreamReader::Characters);
    EXPECT_EQ(copy.text(), u"texto\r");
    ASSERT_TRUE(copy.readNextStartElement());
    EXPECT_EQ(copy.namespaceUri(), u"urn:a&b<c\"d\te\r\n");
    EXPECT_EQ(copy.attributes().value(QStringLiteral("codigo")), u"1\"2\t3\r");
    // The attribute is looked up by its namespace and local name, so the check doesn't depend on
    // the prefix chosen in the copy.
    EXPECT_EQ(copy.attributes().value(QStringLiteral("urn:e&f"), QStringLiteral("nivel")), u"alto");
    ASSERT_TRUE(copy.readNextStartElement());
    EXPECT_EQ(copy.namespaceUri(), u"urn:e&f");
    // The plain text and the CDATA section are joined into a single value here.
    EXPECT_EQ(copy.readElementText(), u"x\ry<z>");
    EXPECT_FALSE(copy.hasError()) << copy.errorString().toStdString();
}

TEST_F(SoapCalls, FaultsAndBadEnvelopesRaise)
{
    FakeTransport transport;
    SoapClient client(registry, transport);
    // This fault has no detail, so its text must be available without one.
    const QByteArray fault = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                             "<faultcode>s:Server</faultcode><faultstring>falhou</faultstring></s:Fault></s:Body></s:Envelope>";
    try {
        client.readResponse(iface, QStringLiteral("Enviar"), fault);
        ADD_FAILURE();
    } catch (const SoapFault& f) {
        EXPECT_EQ(f.text(), "falhou");
    }
    EXPECT_THROW(client.readResponse(iface, QStringLiteral("Enviar"), "<x/>"), XmlReadError);
    // A SOAP 1.2 envelope is no SOAP 1.1 envelope.
    try {
        client.readResponse(iface, QStringLiteral("Enviar"),
                            "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body/></s:Envelope>");
        ADD_FAILURE();
    } catch (const XmlReadError& e) {
        // The column is the end of the Envelope start tag, which is 62 characters long.
        EXPECT_EQ(std::string(e.what()), "Envelope in namespace \"http://www.w3.org/2003/05/soap-envelope\", which is not SOAP 1.1's "
                                         "\"http://schemas.xmlsoap.org/soap/envelope/\" (line 1, column 62)");
    }
    // A Fault outside the envelope's namespace is no fault: here it stands where the response is due.
    try {
        client.readResponse(iface, QStringLiteral("Enviar"),
                            "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><f:Fault xmlns:f=\"urn:outro\">"
                            "<faultcode>s:Server</faultcode><faultstring>falhou</faultstring></f:Fault></s:Body></s:Envelope>");
        ADD_FAILURE();
    } catch (const SoapFault&) {
        // The two handlers keep the outcomes apart: a refused document is what the test wants,
        // while a SoapFault would mean that the local name alone had been enough.
        ADD_FAILURE() << "read as a fault";
    } catch (const XmlReadError&) {
    }
    // The envelope passed in holds a genuine fault, yet the error is about the operation, so the
    // operation is looked up before a fault is reported.
    EXPECT_THROW(client.readResponse(iface, QStringLiteral("Nada"), fault), RegistryError);
    // One argument for an operation with four parameters is refused; the missing ones are not
    // filled with defaults.
    EXPECT_THROW(client.writeRequest(iface, QStringLiteral("Enviar"), {qint32(1)}), SoapError);
    // The response reader applies the size and attribute limits too.
    SoapClient limited(registry, transport, ReadOptions{.maxBytes = 50});
    try {
        limited.readResponse(iface, QStringLiteral("Enviar"), fault);
        ADD_FAILURE();
    } catch (const XmlReadError& e) {
        EXPECT_EQ(std::string(e.what()), "input of " + std::to_string(fault.size()) + " bytes is larger than the limit of 50 bytes");
    }
    // And the limit of namespace declarations in force, as the caller sets it: an answer whose
    // envelope and body declare those given, its response a default namespace and its result "a".
    auto answerDeclaring = [](int onEnvelope, int onBody) {
        // The declaration of s counts as one of the envelope's, so the loop starts at 1 and a
        // count of 1 adds no others. The response and its result bring two more, which the totals
        // below include.
        QByteArray answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"";
        for (int d = 1; d < onEnvelope; ++d)
            answer += " xmlns:e" + QByteArray::number(d) + "=\"urn:d\"";
        answer += "><s:Body";
        for (int d = 0; d < onBody; ++d)
            answer += " xmlns:b" + QByteArray::number(d) + "=\"urn:d\"";
        return answer + "><EnviarResponse xmlns=\"http://tempuri.org/\"><EnviarResult xmlns:a=\"urn:amostras\">"
                        "<a:Grande>3</a:Grande></EnviarResult></EnviarResponse></s:Body></s:Envelope>";
    };
    // The place is cut off because its column would change with the number of declarations. A
    // successful read returns the value too, which shows that the content was reached.
    auto outcome = [&](const QByteArray& answer, const ReadOptions& options) -> std::string {
        try {
            const auto result = SoapClient(registry, transport, options).readResponse(iface, QStringLiteral("Enviar"), answer);
            return "read " + std::to_string(static_cast<const Amostra&>(*result).FGrande);
        } catch (const XmlReadError& e) {
            const std::string what = e.what();
            return what.substr(0, what.rfind(" (line"));
        }
    };
    // With the two declarations further in, 256 and 254 make exactly 512 and are read, and one
    // more is refused. The small rows do the same sum: 1 + 1 + 2 is 4, which passes a limit of 4
    // and not one of 3. No element declares more than 256, so it is the sum that decides.
    const struct {
        int onEnvelope, onBody;
        ReadOptions options;
        std::string expected;
    } inForce[] = {
        {256, 254, {}, "read 3"},
        {256, 255, {}, "an element with more than 512 namespace declarations in force"},
        {256, 255, ReadOptions{.maxDeclarationsInForce = 513}, "read 3"},
        {256, 256, ReadOptions{.maxDeclarationsInForce = 513}, "an element with more than 513 namespace declarations in force"},
        {1, 1, ReadOptions{.maxDeclarationsInForce = 4}, "read 3"},
        {1, 1, ReadOptions{.maxDeclarationsInForce = 3}, "an element with more than 3 namespace declarations in force"},
    };
    for (const auto& c : inForce)
        EXPECT_EQ(outcome(answerDeclaring(c.onEnvelope, c.onBody), c.options), c.expected)
            << c.onEnvelope << " + " << c.onBody << ", limit " << c.options.maxDeclarationsInForce;
}

} // namespace
