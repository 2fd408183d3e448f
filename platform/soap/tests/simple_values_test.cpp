// The values an anyType element carries, checked by the value space of the type they name, the
// same way when written and when read; xsi:nil and xsi:type as their types read them.
#include "sample_types.h"

#include "platform/soap/errors.h"
#include "platform/soap/xml_reader.h"
#include "platform/soap/xml_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::soap;
using namespace soap_samples;

class SimpleValues : public ::testing::Test {
protected:
    void SetUp() override { registerSamples(registry); }

    static QByteArray document(const QByteArray& content)
    {
        return "<Amostra xmlns=\"urn:amostras\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
            + content + "</Amostra>";
    }
    // "read", or the reader's message without the place it names.
    std::string readOutcome(const QByteArray& content) const
    {
        try {
            MessageReader(registry).read<Amostra>(document(content));
        } catch (const XmlReadError& e) {
            const std::string what = e.what();
            return what.substr(0, what.rfind(" (line"));
        }
        return "read";
    }
    // The Qualquer element as written, or the writer's message.
    std::string written(const AnyValue& value) const
    {
        Amostra amostra;
        amostra.setQualquer(value);
        try {
            const QString xml = QString::fromUtf8(MessageWriter(registry).writeDocument(amostra));
            const qsizetype start = xml.indexOf(QStringLiteral("<n1:Qualquer"));
            const qsizetype end = xml.indexOf(QStringLiteral("</n1:Qualquer>"));
            return start < 0 || end < 0 ? xml.toStdString() : xml.mid(start, end + 14 - start).toStdString();
        } catch (const ValueError& e) {
            return e.what();
        }
    }
    Registry registry;
};

// Each value, of a type an anyType value may carry, is taken or refused alike by the writer and
// the reader: by its type's value space, not only its form.
TEST_F(SimpleValues, AnAnyTypeValueIsCheckedByItsTypesValueSpaceBothWays)
{
    const struct {
        const char* type;
        const char* text;
        bool valid;
    } cases[] = {
        {"unsignedLong", "18446744073709551615", true},
        {"unsignedLong", "18446744073709551616", false},
        {"unsignedLong", "+00018446744073709551615", true},
        {"unsignedLong", "99999999999999999999", false},
        {"unsignedLong", "-0", true},
        {"unsignedLong", "-1", false},
        {"date", "2024-02-29", true},
        {"date", "2024-02-30", false},
        {"date", "2023-02-29", false},
        {"date", "2000-02-29Z", true},
        {"date", "1900-02-29", false},
        {"date", "2024-12-31-03:00", true},
        {"date", "2024-12-31+14:01", false},
        {"date", "2024-13-01", false},
        {"date", "2024-1-01", false},
        {"date", "2024-01-01T00:00:00", false},
        {"time", "23:59:59.999", true},
        {"time", "24:00:00", true},
        {"time", "25:00:00", false},
        {"time", "24:00:00.1", false},
        {"time", "12:60:00", false},
        {"time", "12:00:60", false},
        {"time", "12:00", false},
        {"time", "12:00:00+03:00", true},
        {"time", "12:00:00.", false},
        {"duration", "P", false},
        {"duration", "PT", false},
        {"duration", "-P", false},
        {"duration", "P1Y", true},
        {"duration", "-P1Y2M3DT4H5M6.5S", true},
        {"duration", "PT0S", true},
        {"duration", "P1YT", false},
        {"duration", "P1.5D", false},
        {"duration", "PT1.5M", false},
        {"duration", "PT1.S", false},
        {"duration", "P1D1Y", false},
        {"duration", "P1Y1Y", false},
        {"duration", "P1H", false},
        {"duration", "1Y", false},
        {"QName", "xsi:nil", true},
        {"QName", "local", true},
        {"QName", "nope:x", false},
        {"QName", "a:b:c", false},
        {"QName", "1x", false},
        {"QName", ":x", false},
        {"QName", "x:", false},
        {"dateTime", "2024-02-30T00:00:00", false},
        {"dateTime", "2024-02-29T24:00:00", true},
        {"int", "2147483648", false},
        {"unsignedInt", "4294967295", true},
        {"unsignedInt", "4294967296", false},
        // A year of at least four digits, with no leading zero beyond four, and no year zero.
        {"date", "999-01-01", false},
        {"date", "02024-01-01", false},
        {"date", "12024-01-01", true},
        {"date", "0000-01-01", false},
        {"date", "-0001-01-01", true},
        {"dateTime", "999-01-01T00:00:00", false},
        {"dateTime", "02024-01-01T00:00:00", false},
        {"dateTime", "0000-01-01T00:00:00", false},
        // Nine digits of year at most.
        {"date", "123456789-01-01", true},
        {"date", "1234567890-01-01", false},
        {"dateTime", "-999999999-12-31T23:59:59", true},
        {"dateTime", "1000000000-01-01T00:00:00", false},
        // "-0001" is 1 BCE, the year before 1 CE: a leap year of the Gregorian calendar carried
        // back, as are 5 and 401 BCE; 4, 101 and 400 BCE are not.
        {"date", "-0001-02-29", true},
        {"date", "-0005-02-29", true},
        {"date", "-0401-02-29", true},
        {"date", "-0004-02-29", false},
        {"date", "-0101-02-29", false},
        {"date", "-0400-02-29", false},
        {"date", "-0004-02-28", true},
        {"dateTime", "-0001-02-29T00:00:00", true},
        {"dateTime", "-0004-02-29T00:00:00", false},
        // White space collapses: space, tab, CR and LF around a value go; no other space does.
        {"long", " 5 ", true},
        {"long", "5\xC2\xA0", false},         // no-break space
        {"long", "5\xE3\x80\x80", false},     // U+3000
        {"long", "5\xE2\x80\xA8", false},     // U+2028
        {"int", "\xE2\x80\x83" "5", false},   // U+2003 before it
        {"boolean", "true\xC2\xA0", false},
        {"date", "2024-01-01\xE2\x80\x83", false},
        {"QName", "x\xC2\xA0", false},
        // Integers: a sign and ASCII digits, any number of leading zeros.
        {"int", "+5", true},
        {"int", "-0002147483648", true},
        {"int", "1_000", false},
        {"int", "0x10", false},
        {"int", "+-5", false},
        {"int", "+", false},
        {"int", "-", false},
        {"long", "-", false},
        {"long", "+", false},
        {"short", "+", false},
        {"short", "-7", true},
        {"integer", "-000123456789012345678901234567890", true},
        {"integer", "\xD9\xA5", false},        // an Arabic-Indic five
        {"integer", "+", false},
        {"integer", "1.0", false},
        {"integer", "12abc", false},
        {"integer", "+12", true},
        {"unsignedByte", "-0", true},
        {"boolean", "TRUE", false},
        {"boolean", "1", true},
        // Doubles: a decimal mantissa and an optional exponent, INF, -INF, NaN; "+INF" as XML
        // Schema 1.1 spells it. Below the smallest double a number is zero; above the largest, none.
        {"double", "1.", true},
        {"double", ".5E-3", true},
        {"double", "-1.5e+10", true},
        {"double", "1e", false},
        {"double", ".", false},
        {"double", ".e1", false},
        {"double", "1.5e+", false},
        {"double", "1e5.5", false},
        {"double", "inf", false},
        {"double", "nan", false},
        {"double", "INF", true},
        {"double", "+INF", true},
        {"double", "-INF", true},
        {"double", "NaN", true},
        {"double", "1e-400", true},
        {"double", "1e400", false},
        {"float", "3.4028234e38", true},
        {"float", "3.5e38", false},
        {"float", "1e308", false},
        // Base64: groups of four, the last padded with '=' and its unused bits zero; white space
        // between the characters (as line-wrapped by peers).
        {"base64Binary", "QQ==", true},
        {"base64Binary", "QUI=", true},
        {"base64Binary", "", true},
        {"base64Binary", "QUJD RA==", true},
        {"base64Binary", "QUJD\nRA==", true},
        {"base64Binary", "Q U J D R A = =", true},
        {"base64Binary", "QQ", false},
        {"base64Binary", "QUJ", false},
        {"base64Binary", "QR==", false},
        {"base64Binary", "QY==", false},
        {"base64Binary", "Qg==", true},
        {"base64Binary", "QUK=", false},
        {"base64Binary", "QUE=", true},
        {"base64Binary", "+/8=", true},
        {"base64Binary", "QUJ=", false},
        {"base64Binary", "Q===", false},
        {"base64Binary", "QQ=", false},
        {"base64Binary", "QQ==QQ==", false},
        {"base64Binary", "QUJD\xC2\xA0RA==", false},
        {"base64Binary", "QUJD_A==", false},
        // Names as XML 1.0 (fifth edition) has them: U+00AA is a letter, but begins no name.
        {"QName", "\xC3\x80x", true},
        {"QName", "\xC2\xAA", false},
        {"QName", "a\xCC\x81", true},         // a combining accent after the first character
        {"QName", "\xCC\x81", false},
        {"QName", "\xF0\x90\x80\x80x", true},  // U+10000 begins a name
        {"QName", "\xF3\xAF\xBF\xBD", true},    // U+EFFFD, the last that does
        {"QName", "\xF3\xB0\x80\x80", false},   // U+F0000
        // xml is bound in every document: a name in its namespace is written with it.
        {"QName", "xml:lang", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " \"" + c.text + "\"");
        const std::string shown = "\"" + std::string(c.text) + "\"";
        const bool qname = std::string(c.type) == "QName";
        const std::string unfit = "element Qualquer: "
            + (qname && std::string(c.text) == "nope:x" ? "xs:QName " + shown + " names a prefix that is not declared"
                                                         : shown + " is not an xs:" + c.type + " value");
        EXPECT_EQ(readOutcome("<Qualquer xsi:type=\"xsd:" + QByteArray(c.type) + "\">" + c.text + "</Qualquer>"),
                  c.valid ? "read" : unfit);
        EXPECT_EQ(written(AnyValue(QString::fromLatin1(c.type), QString::fromUtf8(c.text))),
                  c.valid ? "<n1:Qualquer xsi:type=\"xs:" + std::string(c.type) + "\">" + c.text + "</n1:Qualquer>" : unfit);
    }
}

// A QName's prefix is resolved where its element stands; the writers declare xs and xsi.
TEST_F(SimpleValues, AQNamesPrefixIsOneDeclaredWhereItStands)
{
    EXPECT_EQ(readOutcome("<Qualquer xmlns:p=\"urn:p\" xsi:type=\"xsd:QName\">p:x</Qualquer>"), "read");
    EXPECT_EQ(readOutcome("<Qualquer xsi:type=\"xsd:QName\"> xsd:string </Qualquer>"), "read");
    EXPECT_EQ(readOutcome("<Grande xmlns:p=\"urn:p\">1</Grande><Qualquer xsi:type=\"xsd:QName\">p:x</Qualquer>"),
              "element Qualquer: xs:QName \"p:x\" names a prefix that is not declared");
    EXPECT_EQ(written(AnyValue(QStringLiteral("QName"), QStringLiteral("xs:string"))),
              "<n1:Qualquer xsi:type=\"xs:QName\">xs:string</n1:Qualquer>");
    EXPECT_EQ(written(AnyValue(QStringLiteral("QName"), QStringLiteral("xsd:string"))),
              "element Qualquer: xs:QName \"xsd:string\" names a prefix that is not declared");
}

// A guid and a char are no XML Schema types: the writers send each as the xs:string that holds it,
// and the reader takes neither name.
TEST_F(SimpleValues, AGuidAndACharTravelAsStrings)
{
    const struct {
        const char* type;
        QString text;
        std::string expected;
    } cases[] = {
        {"guid", QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"),
         "<n1:Qualquer xsi:type=\"xs:string\">0f8fad5b-d9cb-469f-a165-70867728950e</n1:Qualquer>"},
        {"guid", QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}"),
         "<n1:Qualquer xsi:type=\"xs:string\">{0F8FAD5B-D9CB-469F-A165-70867728950E}</n1:Qualquer>"},
        {"guid", QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950"), "element Qualquer: \"0f8fad5b-d9cb-469f-a165-70867728950\" is not a guid value"},
        {"guid", QStringLiteral("0f8fad5bd9cb-469f-a165-70867728950e-"), "element Qualquer: \"0f8fad5bd9cb-469f-a165-70867728950e-\" is not a guid value"},
        {"guid", QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950g}"), "element Qualquer: \"{0f8fad5b-d9cb-469f-a165-70867728950g}\" is not a guid value"},
        // 37 characters: one more digit, or one brace without the other.
        {"guid", QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e0"), "element Qualquer: \"0f8fad5b-d9cb-469f-a165-70867728950e0\" is not a guid value"},
        {"guid", QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e"), "element Qualquer: \"{0f8fad5b-d9cb-469f-a165-70867728950e\" is not a guid value"},
        {"guid", QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e}"), "element Qualquer: \"0f8fad5b-d9cb-469f-a165-70867728950e}\" is not a guid value"},
        {"char", QStringLiteral("A"), "<n1:Qualquer xsi:type=\"xs:string\">A</n1:Qualquer>"},
        {"char", QStringLiteral("ç"), "<n1:Qualquer xsi:type=\"xs:string\">ç</n1:Qualquer>"},
        {"char", QString::fromUcs4(U"\U0001F600"), "<n1:Qualquer xsi:type=\"xs:string\">\xF0\x9F\x98\x80</n1:Qualquer>"},
        {"char", QStringLiteral("AB"), "element Qualquer: \"AB\" is not a char value"},
        {"char", QString(), "element Qualquer: \"\" is not a char value"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(AnyValue(QString::fromLatin1(c.type), c.text)), c.expected) << c.type << " " << c.text.toStdString();
    EXPECT_EQ(readOutcome("<Qualquer xsi:type=\"xsd:guid\">0f8fad5b-d9cb-469f-a165-70867728950e</Qualquer>"),
              "anyType value of unsupported type \"guid\"");
    EXPECT_EQ(readOutcome("<Qualquer xsi:type=\"xsd:char\">A</Qualquer>"), "anyType value of unsupported type \"char\"");
}

// xsi:nil is an xs:boolean, whose white space collapses.
TEST_F(SimpleValues, ANilWithBlanksAroundItIsNil)
{
    for (const char* nil : {" true ", "\t1\n", "  true"}) {
        SCOPED_TRACE(nil);
        auto read = MessageReader(registry).read<Amostra>(
            document("<Qualquer xsi:nil=\"" + QByteArray(nil) + "\"/><Reserva><Codigo>2</Codigo><Nome xsi:nil=\"" + QByteArray(nil)
                     + "\"/><Quando xsi:nil=\"" + QByteArray(nil) + "\"/></Reserva><Varios><anyType xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\" xsi:nil=\""
                     + QByteArray(nil) + "\"/></Varios>"));
        EXPECT_TRUE(read->FQualquer.isNull());
        EXPECT_TRUE(read->FQualquer_Specified);
        ASSERT_NE(read->FReserva, nullptr);
        EXPECT_EQ(read->FReserva->Quando, nullptr);
        ASSERT_EQ(read->FVarios.size(), 1u);
        EXPECT_TRUE(read->FVarios[0].isNull());
        read = MessageReader(registry).read<Amostra>(document("<Reserva xsi:nil=\"" + QByteArray(nil) + "\"/>"));
        EXPECT_EQ(read->FReserva, nullptr);
        EXPECT_TRUE(read->FReserva_Specified);
    }
    // "false" and "0" say the element holds its value.
    auto read = MessageReader(registry).read<Amostra>(document("<Qualquer xsi:nil=\"0\" xsi:type=\"xsd:int\">5</Qualquer>"));
    EXPECT_EQ(read->FQualquer, AnyValue::fromInt(5));
    EXPECT_EQ(readOutcome("<Reserva xsi:nil=\" false\"/>"), "missing required element Codigo in Reserva");
}

// Any other text of xsi:nil is no xs:boolean and is refused, naming the element: read as "not nil",
// an anyType element meant as nil would become an empty string. Only XML white space collapses.
TEST_F(SimpleValues, ANilThatIsNoBooleanIsRefused)
{
    for (const char* nil : {"TRUE", "yes", "", "t rue", "true\xC2\xA0", "\xE3\x80\x80" "1", "true\xE2\x80\xA8"}) {
        SCOPED_TRACE(nil);
        const std::string refusal = "xsi:nil \"" + std::string(nil) + "\" of element ";
        EXPECT_EQ(readOutcome("<Qualquer xsi:nil=\"" + QByteArray(nil) + "\"/>"), refusal + "Qualquer is not an xs:boolean value");
        EXPECT_EQ(readOutcome("<Reserva xsi:nil=\"" + QByteArray(nil) + "\"/>"), refusal + "Reserva is not an xs:boolean value");
        EXPECT_EQ(readOutcome("<Varios><anyType xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\" xsi:nil=\""
                              + QByteArray(nil) + "\"/></Varios>"),
                  refusal + "anyType is not an xs:boolean value");
    }
    // A character reference stands for its character: &#160; is a no-break space, no white space.
    EXPECT_EQ(readOutcome("<Qualquer xsi:nil=\"true&#160;\"/>"), "xsi:nil \"true\xC2\xA0\" of element Qualquer is not an xs:boolean value");
    EXPECT_EQ(readOutcome("<Qualquer xsi:nil=\"true&#9;\"/>"), "read");
}

// An xs:QName read keeps the namespace its prefix stands for where it was read (without a prefix,
// the default namespace there), and is written as the same namespace and local name.
TEST_F(SimpleValues, AQNameKeepsItsNamespaceWhenReadAndWrittenAgain)
{
    const struct {
        const char* content;
        const char* text;        // as read
        const char* namespaceUri;
        const char* written;     // the Qualquer element written again
    } cases[] = {
        {"<Qualquer xsi:type=\"xsd:QName\">local</Qualquer>", "local", "urn:amostras",
         "<n1:Qualquer xsi:type=\"xs:QName\" xmlns:qn=\"urn:amostras\">qn:local</n1:Qualquer>"},
        {"<a:Qualquer xmlns:a=\"urn:amostras\" xmlns=\"\" xsi:type=\"xsd:QName\">local</a:Qualquer>", "local", "",
         "<n1:Qualquer xsi:type=\"xs:QName\">local</n1:Qualquer>"},
        {"<Qualquer xmlns:xs=\"urn:other\" xsi:type=\"xsd:QName\">xs:x</Qualquer>", "xs:x", "urn:other",
         "<n1:Qualquer xsi:type=\"xs:QName\" xmlns:qn=\"urn:other\">qn:x</n1:Qualquer>"},
        {"<Qualquer xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsi=\"urn:other\" i:type=\"xsd:QName\">xsi:x</Qualquer>",
         "xsi:x", "urn:other", "<n1:Qualquer xsi:type=\"xs:QName\" xmlns:qn=\"urn:other\">qn:x</n1:Qualquer>"},
        {"<Qualquer xmlns:p=\"urn:p\" xsi:type=\"xsd:QName\">p:x</Qualquer>", "p:x", "urn:p",
         "<n1:Qualquer xsi:type=\"xs:QName\" xmlns:qn=\"urn:p\">qn:x</n1:Qualquer>"},
        {"<Qualquer xsi:type=\"xsd:QName\">xsd:string</Qualquer>", "xsd:string", "http://www.w3.org/2001/XMLSchema",
         "<n1:Qualquer xsi:type=\"xs:QName\">xs:string</n1:Qualquer>"},
        {"<Qualquer xsi:type=\"xsd:QName\"> xsi:nil </Qualquer>", " xsi:nil ", "http://www.w3.org/2001/XMLSchema-instance",
         "<n1:Qualquer xsi:type=\"xs:QName\">xsi:nil</n1:Qualquer>"},
        {"<Qualquer xsi:type=\"xsd:QName\">xml:lang</Qualquer>", "xml:lang", "http://www.w3.org/XML/1998/namespace",
         "<n1:Qualquer xsi:type=\"xs:QName\">xml:lang</n1:Qualquer>"},
        // A namespace is written escaped: '&', '<', '>' and '"' as entities, tab, CR and LF as
        // character references, which a reader does not turn into spaces.
        {"<Qualquer xmlns:p=\"urn:a&amp;b&lt;c&quot;d&gt;e'f\" xsi:type=\"xsd:QName\">p:x</Qualquer>", "p:x", "urn:a&b<c\"d>e'f",
         "<n1:Qualquer xsi:type=\"xs:QName\" xmlns:qn=\"urn:a&amp;b&lt;c&quot;d&gt;e'f\">qn:x</n1:Qualquer>"},
        {"<Qualquer xmlns:p=\"urn:a&#9;b&#13;c&#10;d\" xsi:type=\"xsd:QName\">p:x</Qualquer>", "p:x", "urn:a\tb\rc\nd",
         "<n1:Qualquer xsi:type=\"xs:QName\" xmlns:qn=\"urn:a&#9;b&#13;c&#10;d\">qn:x</n1:Qualquer>"},
        {"<Qualquer xmlns:p=\"urn:&#231;&amp;\xF0\x9F\x98\x80\" xsi:type=\"xsd:QName\">p:x</Qualquer>", "p:x", "urn:\xC3\xA7&\xF0\x9F\x98\x80",
         "<n1:Qualquer xsi:type=\"xs:QName\" xmlns:qn=\"urn:\xC3\xA7&amp;\xF0\x9F\x98\x80\">qn:x</n1:Qualquer>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const auto read = MessageReader(registry).read<Amostra>(document(c.content));
        EXPECT_EQ(read->FQualquer.xsdType(), u"QName");
        EXPECT_EQ(read->FQualquer.text(), QString::fromUtf8(c.text));
        EXPECT_EQ(read->FQualquer.namespaceUri(), QString::fromUtf8(c.namespaceUri));
        EXPECT_EQ(written(read->FQualquer), c.written);
        // And read back, the same expanded name.
        Amostra again;
        again.setQualquer(read->FQualquer);
        const auto back = MessageReader(registry).read<Amostra>(MessageWriter(registry).writeDocument(again));
        EXPECT_EQ(back->FQualquer.namespaceUri(), QString::fromUtf8(c.namespaceUri));
        EXPECT_EQ(back->FQualquer.text().section(u':', -1), QString::fromUtf8(c.text).trimmed().section(u':', -1));
    }
    // A name made in a namespace; one made without a namespace whose prefix no message declares.
    EXPECT_EQ(written(AnyValue::qualifiedName(QStringLiteral("urn:p"), QStringLiteral("x"))),
              "<n1:Qualquer xsi:type=\"xs:QName\" xmlns:qn=\"urn:p\">qn:x</n1:Qualquer>");
    EXPECT_EQ(written(AnyValue::qualifiedName(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("p:int"))),
              "<n1:Qualquer xsi:type=\"xs:QName\">xs:int</n1:Qualquer>");
    EXPECT_EQ(written(AnyValue(QStringLiteral("QName"), QStringLiteral("p:x"))),
              "element Qualquer: xs:QName \"p:x\" names a prefix that is not declared");

    // A namespace set by a caller is escaped too: its quote ends no attribute, and the name reads
    // back in it.
    const QString quoted = QStringLiteral("urn:x\" xsi:type=\"xs:int");
    EXPECT_EQ(written(AnyValue::qualifiedName(quoted, QStringLiteral("x"))),
              "<n1:Qualquer xsi:type=\"xs:QName\" xmlns:qn=\"urn:x&quot; xsi:type=&quot;xs:int\">qn:x</n1:Qualquer>");
    Amostra amostra;
    amostra.setQualquer(AnyValue::qualifiedName(quoted, QStringLiteral("x")));
    const auto back = MessageReader(registry).read<Amostra>(MessageWriter(registry).writeDocument(amostra));
    EXPECT_EQ(back->FQualquer, AnyValue::qualifiedName(quoted, QStringLiteral("qn:x")));
    // A namespace holding a character XML cannot carry, or one no prefix may be declared for, is
    // refused, naming the element.
    const struct {
        QString namespaceUri;
        const char* refusal;
    } refused[] = {
        {QStringLiteral("urn:a") + QChar(0x1), "holds U+0001 at position 5, which XML cannot carry"},
        {QStringLiteral("urn:") + QChar(0xFFFF), "holds U+FFFF at position 4, which XML cannot carry"},
        {QStringLiteral("urn:") + QChar(0xD800) + QStringLiteral("x"), "holds an unpaired surrogate U+D800 at position 4"},
        {QStringLiteral("http://www.w3.org/2000/xmlns/"), "is that of namespace declarations, which no prefix may stand for"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(written(AnyValue::qualifiedName(r.namespaceUri, QStringLiteral("x"))),
                  std::string("element Qualquer: the namespace of xs:QName \"x\" ") + r.refusal);
}

// xsi:type is a qualified name: one without a prefix is in the default namespace where it stands
// (in none where none is declared), and a text that is no qualified name is refused as such.
TEST_F(SimpleValues, ATypeNameWithoutAPrefixIsInTheDefaultNamespace)
{
    EXPECT_EQ(readOutcome("<Grande xsi:type=\"long\">5</Grande>"),
              "element Grande names type {urn:amostras}long where its declaration gives xs:long");
    EXPECT_EQ(readOutcome("<a:Grande xmlns:a=\"urn:amostras\" xmlns=\"\" xsi:type=\"long\">5</a:Grande>"),
              "element Grande names type {}long where its declaration gives xs:long");
    EXPECT_EQ(readOutcome("<Reserva xmlns:r=\"urn:amostras\" xsi:type=\"Amostra\"><Codigo>1</Codigo><Nome/><Quando xsi:nil=\"true\"/></Reserva>"),
              "element Reserva names type {urn:amostras}Amostra, which is not {urn:amostras}Reserva nor a type derived from it");
    EXPECT_EQ(readOutcome("<Grande xsi:type=\"xsd:long:x\">5</Grande>"),
              "xsi:type \"xsd:long:x\" of element Grande is no qualified name");
    EXPECT_EQ(readOutcome("<Grande xsi:type=\" xsd:long \">5</Grande>"), "read");
}

} // namespace
