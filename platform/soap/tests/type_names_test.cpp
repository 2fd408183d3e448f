// The types that elements name in xsi:type and SOAP-ENC:arrayType, resolved against the
// declarations in scope where each element stands, whatever else the markup holds around them.
#include "platform/soap/errors.h"
#include "platform/soap/type_names.h"
#include "platform/soap/xml_copy.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace platform::soap;

// These bindings are whole attributes with no space at either end, so whoever joins them into a
// start tag supplies the spaces around them.
const QByteArray kXsi = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";
const QByteArray kEnc = "xmlns:enc=\"http://schemas.xmlsoap.org/soap/encoding/\"";

// Each element that names a type, in document order: "{namespace}name", with "[]" before it for an
// array's item type, or the fault the lookup raises.
std::vector<std::string> namedTypes(const QByteArray& xml)
{
    // The bytes go in undecoded, so finding the encoding is left to the reader; the encoding test
    // below depends on that.
    XmlInput reader(xml);
    // Built on the reader before the first token is read, so that the root's own declarations are
    // still to come when it starts.
    const TypeNames types(reader);
    std::vector<std::string> found;
    // Dereferences without a check, so call it only once the optional is known to hold a type. A
    // name in no namespace shows as {}T, which keeps it apart from one whose prefix was resolved.
    auto shown = [](const std::optional<TypeName>& type) { return "{" + type->namespaceUri.toStdString() + "}" + type->name.toStdString(); };
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Asking for the element's own type first fixes the order of the two entries when it has
        // both. A fault takes the place of whatever its element had still to add: when typeOf
        // throws, the item type is not asked for, and the walk goes on with the next element.
        try {
            if (const auto type = types.typeOf(reader))
                found.push_back(shown(type));
            if (const auto items = types.arrayItemTypeOf(reader))
                found.push_back("[]" + shown(items));
        } catch (const XmlReadError& e) {
            found.push_back(e.what());
        }
    }
    // A parse error also makes atEnd true and so ends the loop. Without this check, markup that
    // broke off early would show up merely as a list that is too short.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return found;
}

// Wraps content in a root that binds xsi, so the cases can write xsi:type freely. Declarations
// passed in attributes are the outer scope that content falls back to once an inner declaration
// ends.
QByteArray root(const QByteArray& attributes, const QByteArray& content)
{
    return "<r " + kXsi + " " + attributes + ">" + content + "</r>";
}

TEST(TypeNames, TypesResolveWhereTheirElementStands)
{
    // The expected list mixes resolved names and fault messages, as namedTypes does, and what is
    // printed when the lists differ.
    struct Case {
        const char* what;
        QByteArray xml;
        std::vector<std::string> expected;
    };
    // The column in the undeclared prefix fault counts the characters read up to the end of the
    // offending tag: 58 for the root's start tag, 22 for a's, 19 for b, 4 for a's end tag and 19
    // for c give 122, so a change to kXsi or root moves it. Among the shortest declarations, the a
    // that binds p to 5 is empty, so the b after it is its sibling and resolves to urn:top; that
    // is why no {5}T is expected.
    const std::vector<Case> cases = {
        {"a prefix declared at the top, used deep down",
         root("xmlns:p=\"urn:top\"", "<a><b><c xsi:type=\"p:T\">1</c></b></a>"),
         {"{urn:top}T"}},
        {"a prefix declared again inside, and its first meaning back after that element",
         root("xmlns:p=\"urn:top\"",
              "<a xmlns:p=\"urn:inner\"><b xsi:type=\"p:In\"/></a><c xsi:type=\"p:Out\"/>"),
         {"{urn:inner}In", "{urn:top}Out"}},
        {"one name under a prefix declared again inside, before, in and after that element",
         root("xmlns:p=\"urn:top\"",
              "<a xsi:type=\"p:T\"><b xmlns:p=\"urn:inner\" xsi:type=\"p:T\"/></a><c xsi:type=\"p:T\"/>"),
         {"{urn:top}T", "{urn:inner}T", "{urn:top}T"}},
        {"an empty element declaring the prefix it names, and its sibling under the outer one",
         root("xmlns:p=\"urn:top\"", "<a xmlns:p=\"urn:own\" xsi:type=\"p:Own\"/><b xsi:type=\"p:Outer\"/>"),
         {"{urn:own}Own", "{urn:top}Outer"}},
        {"declarations and tags inside a comment, a CDATA section, a processing instruction and attribute values",
         root("xmlns:p=\"urn:top\"",
              "<!-- <x xmlns:p=\"urn:comment\"> --><a note=\"x > y /> &lt;z xmlns:p='urn:value'\">"
              "<![CDATA[<y xmlns:p=\"urn:cdata\">]]><?pi <w xmlns:p=\"urn:pi\"> ?>"
              "<b xsi:type=\"p:T\" other='/>'/></a>"),
         {"{urn:top}T"}},
        {"the default namespace, declared and then undeclared",
         root("xmlns=\"urn:default\"", "<a xsi:type=\"T\"/><b xmlns=\"\"><c xsi:type=\"U\"/></b>"),
         {"{urn:default}T", "{}U"}},
        {"a prefix used after the element that declared it ended",
         root("", "<a xmlns:p=\"urn:gone\"><b xsi:type=\"p:T\"/></a><c xsi:type=\"p:U\"/>"),
         {"{urn:gone}T", "xsi:type \"p:U\" names a prefix that is not declared (line 1, column 122)"}},
        {"a declaration whose value holds a reference",
         root("xmlns:p=\"urn:a&amp;b\"", "<a xsi:type=\"p:T\"/>"),
         {"{urn:a&b}T"}},
        {"a namespace that begins with U+FEFF, which is no byte order mark there",
         root("xmlns:p=\"\xEF\xBB\xBFurn:bom\"", "<a xsi:type=\"p:T\"/>"),
         {"{\xEF\xBB\xBFurn:bom}T"}},
        {"an encoded array's item type next to its own type",
         root(kEnc + " xmlns:p=\"urn:items\"",
              "<a xsi:type=\"enc:Array\" enc:arrayType=\"p:Item[2]\"><item xsi:type=\"p:Item\"/><item/></a>"),
         {"{http://schemas.xmlsoap.org/soap/encoding/}Array", "[]{urn:items}Item", "{urn:items}Item"}},
        {"the shortest declarations, right after text, a reference, a comment, a CDATA section and a processing instruction",
         root("xmlns:p=\"urn:top\"",
              "x<a xmlns=\"\"><b xsi:type=\"T\"/></a>&amp;<a xmlns:p='1'><b xsi:type=\"p:T\"/></a>"
              "<!--c--><a xmlns='2'><b xsi:type=\"T\"/></a><![CDATA[d]]><a xmlns:p=\"3\"><b xsi:type=\"p:T\"/></a>"
              "<?e?><a xmlns='4'><b xsi:type=\"T\"/></a>\n<a\nxmlns:p='5'/><b xsi:type=\"p:T\"/>"),
         {"{}T", "{1}T", "{2}T", "{3}T", "{4}T", "{urn:top}T"}},
        {"a declaration that a document type declaration gives an element, which its tag does not hold",
         "<!DOCTYPE r [<!ATTLIST a xmlns:p CDATA \"urn:dtd\">]>" + root("xmlns:p=\"urn:top\"", "<a xsi:type=\"p:T\"/>"),
         {"{urn:dtd}T"}},
        {"a prefix declared twice on one element, where the last declaration holds as for names",
         root("xmlns:p=\"urn:first\" xmlns:p=\"urn:last\"", "<p:a xsi:type=\"p:T\"/>"),
         {"{urn:last}T"}},
        {"tags spread over lines, with spaces around the equals signs",
         "<r\n  " + kXsi + "\r\n  xmlns:p = 'urn:top'\n>\r\n<a\n xsi:type\t=\n\"p:T\"\n/>\n</r>",
         {"{urn:top}T"}},
    };
    // Whole lists are compared, so a type reported twice, left out or out of document order fails
    // as surely as a wrong namespace.
    for (const Case& c : cases)
        EXPECT_EQ(namedTypes(c.xml), c.expected) << c.what;
}

// The input asks for an element's declarations only where its start tag has room for one beyond
// its name and attributes, each attribute counted with the space before it, its '=' and quotes.
// Elements with many attributes and the shortest declarations, in every place a tag can follow.
TEST(TypeNames, DeclarationsBesideManyAttributesAreSeen)
{
    // Each attribute brings its own leading space and an empty value, so the result can follow a
    // tag name directly: two of them give a0='' and a1='', six characters each with the space. For
    // 254 the text is 10 times 6, 90 times 7 and 154 times 8 characters, 1922 in all.
    auto attributes = [](int n) {
        QByteArray out;
        for (int i = 0; i < n; ++i)
            out += " a" + QByteArray::number(i) + "=''";
        return out;
    };
    for (const int n : {1, 4, 254}) {
        const QByteArray many = attributes(n);
        // The declaration stands last in its tag, behind all the filler attributes. The a elements
        // name no type themselves; the b inside each one shows whether its declaration was seen,
        // since a missed one would give urn:top or urn:default instead. The last a is empty, so
        // the b after it must be back under urn:default.
        const QByteArray xml =
            root("xmlns:p=\"urn:top\" xmlns=\"urn:default\"",
                 "x<a" + many + " xmlns=\"\"><b xsi:type=\"T\"/></a>&amp;<a" + many + " xmlns:p='1'><b xsi:type=\"p:T\"/></a>"
                 "<!--c--><a" + many + " xmlns='2'><b xsi:type=\"T\"/></a><![CDATA[d]]><a" + many + " xmlns:p=\"3\"><b xsi:type=\"p:T\"/></a>"
                 "<?e?><a" + many + " xmlns='4'><b xsi:type=\"T\"/></a>\n<a" + many + "\nxmlns:p='5'><b xsi:type=\"p:T\"/></a>"
                 "<c/><a" + many + " xmlns:p='6'><b xsi:type=\"p:T\"/></a><a" + many + " xmlns=''/><b xsi:type=\"T\"/>");
        EXPECT_EQ(namedTypes(xml), (std::vector<std::string>{"{}T", "{1}T", "{2}T", "{3}T", "{4}T", "{5}T", "{6}T", "{urn:default}T"}))
            << n << " attributes";
    }
}

// Only the type attribute of the schema-instance namespace names a type; one of the same local name
// in another namespace, before it or alone, is an attribute like any other.
TEST(TypeNames, ATypeAttributeInAnotherNamespaceNamesNoType)
{
    // The prefix e stands for the encoding namespace, so e:type differs from xsi:type by namespace
    // alone. The unprefixed type on c is in no namespace, because a default namespace does not
    // apply to attributes.
    const QByteArray xml = root("xmlns:p=\"urn:top\" xmlns:o=\"urn:other\" xmlns:e=\"http://schemas.xmlsoap.org/soap/encoding/\"",
                                "<a o:type=\"p:Other\" xsi:type=\"p:T\"/><b o:type=\"p:Other\"/><c type=\"p:Plain\"/>"
                                "<d e:type=\"p:Encoding\"/>");
    // On a, o:type comes first, so a lookup by local name would report Other. The elements b, c
    // and d must add neither a type nor a fault.
    EXPECT_EQ(namedTypes(xml), std::vector<std::string>{"{urn:top}T"});
}

TEST(TypeNames, TypesResolveInEveryEncoding)
{
    // The text puts characters of different widths before and between the declarations, so
    // positions counted in bytes and in UTF-16 units drift apart. In UTF-8, é, º and ü each take
    // one byte more than their units and € two, which makes 5 by the start of c; U+1F600 adds
    // another 2 before d.
    const QString text = QStringLiteral("<r %1 xmlns:p=\"urn:top\"><a>é nº €</a><b xsi:type=\"p:T\">ü</b>"
                                        "<c xmlns:p=\"urn:in\">%2<d xsi:type=\"p:U\"/></c></r>")
                             .arg(QString::fromLatin1(kXsi), QString::fromUcs4(U"\U0001F600"));
    const std::vector<std::string> expected = {"{urn:top}T", "{urn:in}U"};
    EXPECT_EQ(namedTypes(text.toUtf8()), expected) << "UTF-8";
    EXPECT_EQ(namedTypes("\xEF\xBB\xBF" + text.toUtf8()), expected) << "UTF-8 with a byte order mark";
    // The text has no XML declaration, so the byte order mark is what tells the reader that this
    // is UTF-16.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    EXPECT_EQ(namedTypes(utf16.encode(text)), expected) << "UTF-16";
    QString latin = text;
    // Latin-1 has neither € nor U+1F600, and toLatin1 would replace them, so they become the
    // references 8364 (0x20AC) and 128512 (0x1F600). The characters é, º and ü stay as single
    // bytes.
    latin.replace(QStringLiteral("€"), QStringLiteral("&#8364;")).replace(QString::fromUcs4(U"\U0001F600"), QStringLiteral("&#128512;"));
    // The encoding has to be declared here: without it and without a byte order mark the input
    // would be read as UTF-8, in which these single bytes are malformed.
    const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + latin.toLatin1();
    EXPECT_EQ(namedTypes(latin1), expected) << "ISO-8859-1";
}

} // namespace

// The readers pass over elements they do not read (a header, ids after the response); the
// declarations made inside such an element end with it.
TEST(TypeNames, DeclarationsInsideAnElementPassedOverEndWithIt)
{
    // Two bindings of p are opened within the skipped element, one inside the other, and both must
    // be gone when e is reached, leaving urn:top.
    const QByteArray xml = root("xmlns:p=\"urn:top\"",
                                "<skipped xmlns:p=\"urn:skipped\"><a xmlns:p=\"urn:deeper\"><b/></a><c/></skipped>"
                                "<e xsi:type=\"p:T\"/>");
    XmlInput reader(xml);
    const TypeNames types(reader);
    std::vector<std::string> found;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // No type is asked for on the skipped element or inside it, so its declarations have to be
        // dropped although no lookup took place while they held.
        if (reader.name() == u"skipped")
            ASSERT_TRUE(reader.skipCurrentElement(64));
        else if (const auto type = types.typeOf(reader))
            found.push_back(type->namespaceUri.toStdString() + " " + type->name.toStdString());
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_EQ(found, std::vector<std::string>{"urn:top T"});
}

// A check of a named type is made once for each name, scope and subject: the next element that
// names the same type where the same declarations hold takes the answer given before, while a
// prefix declared anew, another subject or a check that refused is checked again.
TEST(TypeNames, ChecksOfANamedTypeAreRememberedForItsNameScopeAndSubject)
{
    // Seven e elements with two subjects make 14 calls, of which 10 reach the check. The other
    // four belong to the second e and to the one right after f, where the root's binding of p
    // holds again and the first answer still counts.
    const QByteArray xml = root("xmlns:p=\"urn:a\"",
                                "<e xsi:type=\"p:T\"/><e xsi:type=\"p:T\"/>"
                                "<f xmlns:p=\"urn:b\"><e xsi:type=\"p:T\"/><e xsi:type=\"p:T\"/></f>"
                                "<e xsi:type=\"p:T\"/><e/><e xsi:type=\"p:U\"/>");
    XmlInput reader(xml);
    const TypeNames types(reader);
    // The addresses tell the subjects apart, not the values, so the two must be separate objects
    // that live as long as the answers kept for them.
    const int first = 1, second = 2; // two subjects
    std::vector<std::string> log;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"e")
            continue;
        const ElementAttributes attributes(reader);
        for (const int* subject : {&first, &second}) {
            const std::string who = subject == &first ? "first" : "second";
            try {
                // The log grows only inside this callback, so an answer taken from memory leaves
                // no entry. An element without a type still reaches the check, with a null pointer
                // that must be tested before use.
                const void* answer = types.checkedTypeOf(reader, attributes, subject, [&](const TypeName* named) -> const void* {
                    if (!named) {
                        log.push_back(who + " checks no type");
                        // Returning the subject as the answer lets the comparison after the call
                        // notice an answer remembered for the other subject.
                        return subject;
                    }
                    const std::string type = "{" + named->namespaceUri.toStdString() + "}" + named->name.toStdString();
                    if (named->namespaceUri == u"urn:b") {
                        log.push_back(who + " refuses " + type);
                        // Throwing leaves no answer to keep, so the second e in f is refused
                        // afresh. The entry is logged before the throw, and the catch below lets
                        // the loop go on to the other subject.
                        throw XmlReadError("refused");
                    }
                    log.push_back(who + " checks " + type);
                    return subject;
                });
                EXPECT_EQ(answer, subject);
            } catch (const XmlReadError&) {
            }
        }
    }
    const std::vector<std::string> expected = {
        "first checks {urn:a}T", "second checks {urn:a}T",   // the first e
        "first refuses {urn:b}T", "second refuses {urn:b}T", // the first e in f
        "first refuses {urn:b}T", "second refuses {urn:b}T", // the second e in f
        "first checks no type", "second checks no type",     // e without a type
        "first checks {urn:a}U", "second checks {urn:a}U"};
    EXPECT_EQ(log, expected);
}

// The first half reads a fragment whose outer declarations are handed to the input instead of
// standing in its markup, and checks elements, attributes, types and nil against them. The second
// half copies such a fragment and expects the declarations written out where they are needed.
TEST(TypeNames, DeclarationsInForceAroundAPartReadOnItsOwnHoldInIt)
{
    // A namespace longer than the stream reader is given a copy of, holding what a declaration
    // would escape.
    const QString distant = QStringLiteral("urn:") + QString(100, u'd') + QStringLiteral("&<\"");
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    // The empty prefix stands for the default namespace. Nothing in the markup declares q or xsi,
    // and p is declared only on c, so the other names depend on this list.
    XmlInput reader(QStringLiteral("<r><p:a q:n=\"1\" xsi:type=\"p:T\"/><b xsi:nil=\"true\"/>"
                                   "<c xmlns=\"\" xmlns:p=\"urn:inner\" xsi:type=\"p:U\"/></r>"),
                    {{QString(), distant}, {QStringLiteral("p"), distant}, {QStringLiteral("q"), QStringLiteral("urn:q")},
                     {QStringLiteral("xsi"), xsi}});
    const TypeNames types(reader);
    std::vector<std::string> seen;
    qsizetype longestInTheStreamReader = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Namespaces are asked of the XmlInput, for the element and for each attribute, and must
        // come back in full even where the underlying reader holds something shorter.
        std::string element = reader.name().toString().toStdString() + " {" + reader.namespaceUri().toString().toStdString() + "}";
        for (const QXmlStreamAttribute& a : reader.attributes())
            element += " " + a.name().toString().toStdString() + " {" + reader.namespaceUri(a).toString().toStdString() + "}";
        if (const auto type = types.typeOf(reader))
            element += " type {" + type->namespaceUri.toStdString() + "}" + type->name.toStdString();
        if (ElementAttributes(reader).isNil())
            element += " nil";
        seen.push_back(element);
        // The cast picks the base class's own namespaceUri, which is not virtual, and so shows
        // what the stream reader itself holds. The distant namespace has 107 characters, so a copy
        // of it would be far over the limit checked below.
        longestInTheStreamReader = std::max(longestInTheStreamReader, static_cast<const QXmlStreamReader&>(reader).namespaceUri().size());
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    const std::string d = distant.toStdString();
    // The tag of c undeclares the default namespace and rebinds p, so c itself is in no namespace
    // and its type is in urn:inner, while xsi still comes from outside.
    const std::vector<std::string> expected = {
        "r {" + d + "}",
        "a {" + d + "} n {urn:q} type {http://www.w3.org/2001/XMLSchema-instance} type {" + d + "}T",
        "b {" + d + "} nil {http://www.w3.org/2001/XMLSchema-instance} nil",
        "c {} type {http://www.w3.org/2001/XMLSchema-instance} type {urn:inner}U",
    };
    EXPECT_EQ(seen, expected);
    // The stream reader holds a stand-in for the long namespace, not a copy of it.
    EXPECT_LT(longestInTheStreamReader, 8);

    // An element copied as it stands declares the namespaces themselves.
    const QString other = QStringLiteral("urn:") + QString(100, u'o');
    XmlInput part(QStringLiteral("<p:a q:n=\"1\"><b/></p:a>"),
                  {{QString(), distant}, {QStringLiteral("p"), distant}, {QStringLiteral("q"), other}});
    // The copy starts from the current element, so the reader has to stand on its start tag first.
    ASSERT_TRUE(part.readNextStartElement());
    QString copy;
    QXmlStreamWriter writer(&copy);
    ASSERT_TRUE(copyElement(part, writer, 8));
    const QString escaped = QStringLiteral("urn:") + QString(100, u'd') + QStringLiteral("&amp;&lt;&quot;");
    // Declarations appear where a name first needs them: p and q on the outer element, the default
    // namespace on b, since p:a has no unprefixed name that uses it. The characters &, < and the
    // quote are escaped again, so the copy reads back to the same namespace.
    EXPECT_EQ(copy, QStringLiteral("<p:a xmlns:p=\"") + escaped + QStringLiteral("\" xmlns:q=\"") + other
                        + QStringLiteral("\" q:n=\"1\"><b xmlns=\"") + escaped + QStringLiteral("\"/></p:a>"));
}
