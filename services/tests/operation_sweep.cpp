/*
 * Calls the operations of the catalogued interfaces once each against a recording transport, then
 * checks the request that was sent and the reading of a hand-written answer. sweepOperations
 * selects the interfaces and finds their registrations; sweepOperation fills the arguments, calls
 * through the document or the RPC client and compares the action, encoding and parameter elements
 * with tables in this code. The tables are written out instead of being taken from the registry,
 * so a wrong registration cannot confirm itself. A new interface needs an entry in expectedAction
 * and in expectedWire, and a new array result one in expectedItems.
 */
#include "operation_sweep.h"

#include "generic_filler.h"

#include "platform/soap/rpc_envelope.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace services::testing {

using namespace platform::soap;

// A plain text search, so the envelope must use the soap prefix and a Body tag without attributes.
std::string bodyOf(const QByteArray& envelope)
{
    const QString xml = QString::fromUtf8(envelope);
    // 11 is the length of the opening Body tag, so start points at the first character after it.
    const qsizetype start = xml.indexOf(QStringLiteral("<soap:Body>")) + 11;
    return xml.mid(start, xml.indexOf(QStringLiteral("</soap:Body>")) - start).toStdString();
}

// The result is inserted as markup, so text with special characters must be escaped by the caller.
// Passing both values to one arg call replaces them in a single pass, so a percent sign and digit
// inside the operation or result are left alone.
QByteArray response(const QString& operation, const QString& result)
{
    return QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                          "<%1Response xmlns=\"http://tempuri.org/\">%2</%1Response></s:Body></s:Envelope>")
        .arg(operation, result)
        .toUtf8();
}

// Chooses the Argument type that belongs to the parameter's kind, with zero, empty or null as its
// value. FilledArguments falls back on it for the kinds passed by value.
Argument defaultArgument(const ParamDescriptor& p)
{
    switch (p.kind) {
    case ElementKind::String: return QString();
    case ElementKind::Int: return qint32(0);
    case ElementKind::Long: return qint64(0);
    // The two narrow integer kinds are passed as qint32, as an Int is.
    case ElementKind::Short:
    case ElementKind::UnsignedByte: return qint32(0);
    case ElementKind::XmlDocument: throw std::logic_error("parameter " + p.name.toStdString() + ": an XML document is no parameter type");
    case ElementKind::Boolean: return false;
    case ElementKind::Double: return 0.0;
    // A null still needs its pointer type, since that is what tells the Argument which kind of
    // value is absent. A bare nullptr would not say.
    case ElementKind::Decimal: return static_cast<const XSDecimal*>(nullptr);
    case ElementKind::DateTime: return static_cast<const XSDateTime*>(nullptr);
    case ElementKind::AnyType: return AnyValue();
    case ElementKind::Bytes: return QByteArray();
    case ElementKind::Message: return static_cast<const Remotable*>(nullptr);
    // The argument keeps the address of the enumeration's descriptor, not a copy, together with
    // the first ordinal.
    case ElementKind::Enumeration: return EnumArgument{&p.enumType(), 0};
    case ElementKind::Array:
        switch (p.arrayType().itemKind) {
        case ItemKind::Message: return static_cast<const MessageArrayBase*>(nullptr);
        case ItemKind::Enumeration: return static_cast<const EnumArrayBase*>(nullptr);
        case ItemKind::String: return static_cast<const StringArray*>(nullptr);
        case ItemKind::Int: return static_cast<const IntArray*>(nullptr);
        case ItemKind::AnyType: return static_cast<const AnyArray*>(nullptr);
        }
    }
    // The listed kinds have all returned or thrown by now; this covers a value outside them and
    // gives the function a result on every path.
    return QString();
}

namespace {

// The SOAP action of the operations of each interface, as declared for it, with the services'
// namespaces at their default settings: %1 stands for the operation. An interface declared without
// an action sends an empty one.
QString expectedAction(const QString& interface, const QString& operation)
{
    // Built on the first call and never changed after. For ISDMCep and operation ConsultaCep the
    // entry gives urn:U_SDM-ISDMCep#ConsultaCep.
    static const QHash<QString, QString> actions = {
        {QStringLiteral("ICargas"), QStringLiteral("http://tempuri.org/ICargas/%1")},
        {QStringLiteral("INFe"), QStringLiteral("http://tempuri.org/INFe/%1")},
        {QStringLiteral("ICTe"), QStringLiteral("http://tempuri.org/ICTe/%1")},
        {QStringLiteral("IMDFe"), QStringLiteral("http://tempuri.org/IMDFe/%1")},
        {QStringLiteral("IAmostras"), QStringLiteral("http://tempuri.org/IAmostras/%1")},
        {QStringLiteral("ISMP"), QStringLiteral("http://tempuri.org/ISMP/%1")},
        {QStringLiteral("InvoiceCareServicesSoap"), QStringLiteral("http://tempuri.org/%1")},
        {QStringLiteral("VisiLog_Rotas_PRO_WSSoap"), QStringLiteral("http://tempuri.org/%1")},
        {QStringLiteral("ATMWebSvrPortType"), QStringLiteral("urn:ATMWebSvr#%1")},
        {QStringLiteral("ISDMCep"), QStringLiteral("urn:U_SDM-ISDMCep#%1")},
        {QStringLiteral("ISDM"), QStringLiteral("urn:U_SDM-ISDM#%1")},
        {QStringLiteral("SiviraFullWebServiceSoap"), QStringLiteral("http://www.ravex.com.br/sivirafull/Service.asmx/%1")},
        {QStringLiteral("SiviraFullWebServiceHttpGet"), QString()},
        {QStringLiteral("SiviraFullWebServiceHttpPost"), QString()},
        {QStringLiteral("LeitorCarnesWS"), QString()},
        {QStringLiteral("WSTransacional"), QString()},
    };
    const auto it = actions.constFind(interface);
    // The failure is recorded here because the empty text returned would otherwise match an
    // interface whose action really is empty.
    if (it == actions.constEnd()) {
        ADD_FAILURE() << "no action written out for interface " << interface.toStdString();
        return {};
    }
    // An entry without an action has no place marker, and Qt prints a warning when arg finds none
    // to replace, so it is returned as it is.
    return it->isEmpty() ? QString() : it->arg(operation);
}

// What each interface's registration puts on the wire, with the services' namespaces at their
// default settings: the namespace of its operation elements, the encoding named for its messages,
// its style, and for document-style results the result element's name (the operation's name
// followed by "Result" where none is given) and whether it is qualified. Parameters named in
// `unqualified` are written without a namespace; the others of a document-style operation stand
// in the interface's namespace, and RPC accessors in none.
struct InterfaceWire {
    QString ns;
    // Compared letter for letter with what the client passes on, so utf-8 and UTF-8 count as
    // different.
    QString encoding;
    bool document;
    // Left empty for the usual name: an operation Foo then answers in an element FooResult.
    QString returnName;
    bool returnQualified = true;
    QStringList unqualified;
};

// The pointer leads into a static table and stays valid for the rest of the program. It is null,
// with a failure recorded, for an interface that is not listed.
const InterfaceWire* expectedWire(const QString& interface)
{
    const QString service = QStringLiteral("http://tempuri.org/");
    const QString ravex = QStringLiteral("http://www.ravex.com.br/sivirafull/Service.asmx");
    // Fills in the usual result name and qualification, so most entries give only namespace,
    // encoding and style. WSTransacional is spelled out in full because it departs from them: its
    // result element is named return, and both that and arg0 stand in no namespace.
    const auto wire = [](const QString& ns, const QString& encoding, bool document) {
        return InterfaceWire{ns, encoding, document, QString(), true, QStringList()};
    };
    static const QHash<QString, InterfaceWire> wires = {
        {QStringLiteral("ICargas"), wire(service, QStringLiteral("utf-8"), true)},
        {QStringLiteral("INFe"), wire(service, QStringLiteral("utf-8"), true)},
        {QStringLiteral("ICTe"), wire(service, QStringLiteral("utf-8"), true)},
        {QStringLiteral("IMDFe"), wire(service, QStringLiteral("utf-8"), true)},
        {QStringLiteral("IAmostras"), wire(service, QStringLiteral("utf-8"), true)},
        {QStringLiteral("ISMP"), wire(service, QStringLiteral("utf-8"), true)},
        {QStringLiteral("InvoiceCareServicesSoap"), wire(service, QStringLiteral("utf-8"), true)},
        {QStringLiteral("VisiLog_Rotas_PRO_WSSoap"), wire(service, QStringLiteral("utf-8"), true)},
        {QStringLiteral("ATMWebSvrPortType"), wire(QStringLiteral("urn:ATMWebSvr"), QStringLiteral("ISO-8859-1"), false)},
        {QStringLiteral("ISDMCep"), wire(QStringLiteral("urn:U_SDM-ISDMCep"), QStringLiteral("utf-8"), false)},
        {QStringLiteral("ISDM"), wire(QStringLiteral("urn:U_SDM-ISDM"), QStringLiteral("utf-8"), false)},
        {QStringLiteral("SiviraFullWebServiceSoap"), wire(ravex, QStringLiteral("utf-8"), true)},
        {QStringLiteral("SiviraFullWebServiceHttpGet"), wire(ravex, QStringLiteral("utf-8"), false)},
        {QStringLiteral("SiviraFullWebServiceHttpPost"), wire(ravex, QStringLiteral("utf-8"), false)},
        {QStringLiteral("LeitorCarnesWS"), wire(QStringLiteral("http://www.safetrace.com.br/"), QStringLiteral("UTF-8"), true)},
        {QStringLiteral("WSTransacional"),
         {QStringLiteral("http://webservice.pamcard.jee.pamcard.roadcard.com.br"), QString(), true, QStringLiteral("return"), false,
          {QStringLiteral("arg0")}}},
    };
    const auto it = wires.constFind(interface);
    if (it == wires.constEnd()) {
        ADD_FAILURE() << "no wire form written out for interface " << interface.toStdString();
        return nullptr;
    }
    return &*it;
}

// The item elements of the document-style operations that answer with an array: their name, and
// whether they stand in the namespace given (else in none).
struct ArrayItems {
    QString name;
    // Empty where the items stand in no namespace, as for execute.
    QString ns;
};

// Looked up by the operation's name alone, so two interfaces with an array operation of the same
// name would share one entry. Null, with a failure recorded, when there is none.
const ArrayItems* expectedItems(const QString& operation)
{
    const QString ravex = QStringLiteral("http://www.ravex.com.br/sivirafull/Service.asmx");
    static const QHash<QString, ArrayItems> items = {
        {QStringLiteral("RetornarViagemDevolucao"), {QStringLiteral("RetornoDevolucao"), ravex}},
        {QStringLiteral("ConsultaIndicadores"), {QStringLiteral("Indicadores"), ravex}},
        {QStringLiteral("RetornarAnomalias"), {QStringLiteral("Anomalia"), ravex}},
        {QStringLiteral("RetornarNFsEntregues"), {QStringLiteral("NotaEntregue"), ravex}},
        {QStringLiteral("execute"), {QStringLiteral("fields"), QString()}},
    };
    const auto it = items.constFind(operation);
    if (it == items.constEnd()) {
        ADD_FAILURE() << "no array items written out for operation " << operation.toStdString();
        return nullptr;
    }
    return &*it;
}

// The content an answer's message of each type needs to be read: its required elements in their
// order, in the namespace of prefix o (Ravex's types share their interface's namespace). The types
// not named here have none.
QByteArray requiredContent(const QString& type)
{
    // Turns name and value pairs into elements in the order given; ReturnID with 0 becomes one
    // o:ReturnID element holding 0. Values are not escaped, so they must hold no markup
    // characters.
    const auto zero = [](std::initializer_list<std::pair<const char*, const char*>> elements) {
        QByteArray content;
        for (const auto& [name, value] : elements)
            content += QByteArray("<o:") + name + ">" + value + "</o:" + name + ">";
        return content;
    };
    const char* const moment = "2026-01-02T03:04:05";
    static const QHash<QString, QByteArray> contents = {
        {QStringLiteral("sgrAdicionarProgramacaoResult"), zero({{"ReturnID", "0"}})},
        {QStringLiteral("sgrEditarProgramacaoResult"), zero({{"ReturnID", "0"}})},
        {QStringLiteral("sgrCancelaProgramacaoResult"), zero({{"Codigo", "0"}})},
        {QStringLiteral("Retorno"), zero({{"Id", "0"}})},
        {QStringLiteral("StatusVeiculo"), zero({{"CodigoStatus", "0"}})},
        {QStringLiteral("RetornoDevolucao"), zero({{"TipoRetorno", "0"}, {"IdViagem", "0"}})},
        {QStringLiteral("Indicadores"), zero({{"TripId", "0"}, {"EfetividadeNF", "0"}, {"Devolucao", "0"}, {"Reentrega", "0"},
                                              {"ViagensAprovadasFrio", "0"}, {"Homologacao", "0"}, {"Largada", "0"}})},
        {QStringLiteral("Anomalia"), zero({{"TipoRetorno", "0"}, {"IdSetor", "0"}, {"IdArea", "0"}, {"IdUsuario", "0"},
                                           {"IdOperador", "0"}, {"IdViagem", "0"}, {"DevolucaoContabil", "false"}})},
        {QStringLiteral("NotaEntregue"), zero({{"IdViagem", "0"}, {"Serie", "0"}, {"InicioEntrega", moment}, {"ConclusaoEntrega", moment},
                                               {"EntregaManual", "false"}, {"IdOperador", "0"}})},
    };
    // A type that is not listed gives an empty array, so its message element is written without
    // content.
    return contents.value(type);
}

// A filled argument of the parameter's kind: no parameter is null, so every one travels.
struct FilledArguments {
    // An Argument of these kinds is only a pointer, so the objects are owned here and this struct
    // must outlive the call that uses them. Holding each object through a unique_ptr keeps its
    // address fixed while the vectors grow, so arguments handed out earlier stay valid.
    std::vector<std::unique_ptr<Remotable>> messages;
    std::vector<std::unique_ptr<XSDecimal>> decimals;
    std::vector<std::unique_ptr<XSDateTime>> dateTimes;
    std::vector<std::unique_ptr<MessageArrayBase>> messageArrays;
    std::vector<std::unique_ptr<EnumArrayBase>> enumArrays;
    std::vector<std::unique_ptr<StringArray>> strings;
    std::vector<std::unique_ptr<IntArray>> ints;
    std::vector<std::unique_ptr<AnyArray>> anys;

    // Creates the value, stores it in the matching vector and returns a pointer to it. Kinds
    // passed by value skip the storing.
    Argument of(const ParamDescriptor& p)
    {
        switch (p.kind) {
        case ElementKind::Decimal:
            return decimals.emplace_back(std::make_unique<XSDecimal>(QStringLiteral("12.50"))).get();
        case ElementKind::DateTime:
            return dateTimes.emplace_back(std::make_unique<XSDateTime>(QStringLiteral("2026-12-17T10:00:00"))).get();
        case ElementKind::Message: {
            std::unique_ptr<Remotable> object = p.messageType().create();
            // One nested level and one item per array keep the request small but still nested.
            fillAll(*object, {1, 1});
            // The cast to the base pointer names the Argument type explicitly, as it does in the
            // array branches below.
            return static_cast<const Remotable*>(messages.emplace_back(std::move(object)).get());
        }
        case ElementKind::Array:
            switch (p.arrayType().itemKind) {
            case ItemKind::Message: {
                // The base array holds items of whatever message type the descriptor creates, so
                // no generated array class is needed.
                auto items = std::make_unique<MessageArrayBase>();
                std::unique_ptr<Remotable> item = p.arrayType().itemType().create();
                fillAll(*item, {1, 1});
                items->appendItem(std::move(item));
                return static_cast<const MessageArrayBase*>(messageArrays.emplace_back(std::move(items)).get());
            }
            case ItemKind::Enumeration: {
                auto items = std::make_unique<EnumArrayBase>();
                // An array without items would be a weaker check, so it gets one, the
                // enumeration's first value.
                items->appendOrdinal(0);
                return static_cast<const EnumArrayBase*>(enumArrays.emplace_back(std::move(items)).get());
            }
            case ItemKind::String:
                return static_cast<const StringArray*>(strings.emplace_back(std::make_unique<StringArray>(StringArray{QStringLiteral("a")})).get());
            case ItemKind::Int:
                return static_cast<const IntArray*>(ints.emplace_back(std::make_unique<IntArray>(IntArray{7})).get());
            case ItemKind::AnyType:
                return static_cast<const AnyArray*>(anys.emplace_back(std::make_unique<AnyArray>(AnyArray{AnyValue::fromInt(7)})).get());
            }
            break;
        case ElementKind::AnyType:
            return AnyValue::fromString(QStringLiteral("a"));
        default:
            break;
        }
        // Reached by the kinds passed by value, for which the default is already a value and not a
        // null pointer.
        return defaultArgument(p);
    }
};

// The names and namespaces of the children of the request's operation element.
std::vector<std::pair<QString, QString>> requestAccessors(const QByteArray& envelope, const QString& operation,
                                                          const QString& ns)
{
    // Reads on to the first start element with the operation's name, whatever its namespace, so
    // that a wrong namespace is reported by the check below instead of the element going unfound.
    QXmlStreamReader reader(envelope);
    while (!reader.atEnd() && !(reader.isStartElement() && reader.name() == operation))
        reader.readNext();
    // If no such element exists, the reader stands at the end, its namespace is empty and this
    // fails; the list returned is then empty.
    EXPECT_EQ(reader.namespaceUri(), ns);
    std::vector<std::pair<QString, QString>> accessors;
    while (reader.readNextStartElement()) {
        accessors.emplace_back(reader.name().toString(), reader.namespaceUri().toString());
        // Passes over the parameter's content. Without it the next read would go down into nested
        // elements and list them as parameters.
        reader.skipCurrentElement();
    }
    // The loop also ends on malformed XML, which would otherwise look like a shorter list.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return accessors;
}

// Wraps the given markup, unescaped, in the operation's response element and binds the prefix o to
// the interface's namespace. The content from requiredContent depends on that prefix.
QByteArray documentAnswer(const QString& ns, const OperationDescriptor& op, const QByteArray& result)
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           "><s:Body><o:" + op.name.toUtf8() + "Response xmlns:o=\"" + ns.toUtf8() + "\">" + result + "</o:" + op.name.toUtf8()
        + "Response></s:Body></s:Envelope>";
}

// A document-style call: a hand-written answer reads back as the result's type, its items or its text.
void sweepDocumentAnswer(const Registry& registry, const InterfaceDescriptor& iface, const InterfaceWire& wire,
                         const OperationDescriptor& op, const std::vector<Argument>& arguments, RecordingTransport& transport)
{
    SoapClient client(registry, transport);
    // An operation without a result gets an empty response element and goes through callProcedure,
    // which has nothing to hand back.
    if (!op.hasResult) {
        transport.answer = documentAnswer(wire.ns, op, {});
        client.callProcedure(iface, op.name, arguments);
        return;
    }
    // ConsultaIndicadores gives ConsultaIndicadoresResult, while WSTransacional gives return.
    const QByteArray returnName = (wire.returnName.isEmpty() ? op.name + QStringLiteral("Result") : wire.returnName).toUtf8();
    // The result element, in the interface's namespace (prefix o) or in none.
    const QByteArray open = wire.returnQualified ? "<o:" + returnName + ">" : "<" + returnName + " xmlns=\"\">";
    const QByteArray close = wire.returnQualified ? "</o:" + returnName + ">" : "</" + returnName + ">";
    switch (op.result.kind) {
    case ElementKind::Message: {
        // Only the required elements are written, which is the least that the reader must accept.
        transport.answer = documentAnswer(wire.ns, op, open + requiredContent(op.result.messageType().xmlName) + close);
        std::unique_ptr<Remotable> back = client.call(iface, op.name, arguments);
        ASSERT_TRUE(back);
        // Comparing descriptor addresses shows that the object is of exactly the declared type and
        // not merely a related one.
        EXPECT_EQ(&back->descriptor(), &op.result.messageType());
        return;
    }
    case ElementKind::Array: {
        // The missing entry has already been recorded as a failure. No call is made then, so the
        // check on the number of requests in sweepOperation fails as well.
        const ArrayItems* items = expectedItems(op.name);
        if (!items)
            return;
        // The item sets its own default namespace, where an empty one means none, while its
        // content keeps using the prefix o from the envelope.
        const QByteArray item = "<" + items->name.toUtf8() + " xmlns=\"" + items->ns.toUtf8() + "\">"
            + requiredContent(op.result.arrayType().itemType().xmlName) + "</" + items->name.toUtf8() + ">";
        // The item is sent twice, so a reader that stops after the first one is caught by the size
        // check.
        transport.answer = documentAnswer(wire.ns, op, open + item + item + close);
        MessageArrayBase back = client.callArray(iface, op.name, arguments);
        ASSERT_EQ(back.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            ASSERT_TRUE(back.itemAt(i));
            EXPECT_EQ(&back.itemAt(i)->descriptor(), &op.result.arrayType().itemType());
        }
        return;
    }
    case ElementKind::String:
        // The entities must come back as the plain characters, which shows that the text is
        // unescaped once.
        transport.answer = documentAnswer(wire.ns, op, open + "texto &lt;&amp;&gt;" + close);
        EXPECT_EQ(client.callText(iface, op.name, arguments), QStringLiteral("texto <&>"));
        return;
    // A result kind without a branch is reported instead of passing without a call.
    default:
        ADD_FAILURE() << "a document-style result of kind " << int(op.result.kind);
    }
}

// The answer has to be set before the call because the transport replies within it; the request is
// examined afterwards from what the transport recorded.
void sweepOperation(const Registry& registry, const InterfaceDescriptor& iface, const InterfaceEntry& registered,
                    const OperationDescriptor& op)
{
    // A new transport for each operation, so the count of sent requests below covers this call
    // alone.
    RecordingTransport transport;
    const InterfaceWire* wire = expectedWire(iface.name);
    if (!wire)
        return;
    const bool document = wire->document;
    // Compares the registered style with the table. The rest of the function follows the table, so
    // a wrong registration shows here and in the request.
    EXPECT_EQ(bool(registered.options & invoke::Document), document);
    std::vector<Argument> arguments;
    // Every parameter has a value, so every one travels, in order (where a null travels as nil and
    // where it is left out, the binding tests say case by case).
    FilledArguments filled;
    // Remembers which parameter each argument belongs to, so names can be matched by position
    // after the call. The pointers lead into op.params, which does not change meanwhile.
    std::vector<const ParamDescriptor*> sent;
    for (const ParamDescriptor& p : op.params) {
        // Out parameters exist only in the answer: they take no argument and must not appear in
        // the request.
        if (p.direction == ParamDirection::Out)
            continue;
        arguments.push_back(filled.of(p));
        sent.push_back(&p);
    }
    if (document) {
        // An ASSERT inside returns only from that function, so the request checks below still run
        // when the answer was misread.
        sweepDocumentAnswer(registry, iface, *wire, op, arguments, transport);
    } else {
        // RPC style: a nil result and no outputs read back as nothing.
        transport.answer = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                           "<s:Body><o:" + op.name.toUtf8() + "Response xmlns:o=\"" + wire->ns.toUtf8() + "\">"
                           + (op.hasResult ? QByteArray("<return xsi:nil=\"true\"/>") : QByteArray()) + "</o:" + op.name.toUtf8()
                           + "Response></s:Body></s:Envelope>";
        // Temporary client, one call. The arguments still point into filled, which lives until the
        // end of the function.
        const RpcResponse response = RpcClient(registry, transport).call(iface, op.name, arguments);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(response.result));
        EXPECT_TRUE(response.outputs.empty());
    }
    // Must stop on failure, since the lines below read the last recorded request.
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent.back().action, expectedAction(iface.name, op.name));
    EXPECT_EQ(transport.sent.back().encoding, wire->encoding);
    const auto accessors = requestAccessors(transport.sent.back().envelope, op.name, wire->ns);
    // Equal counts make the loop's indexing valid, and catch a parameter that was left out or an
    // Out parameter that was sent.
    ASSERT_EQ(accessors.size(), sent.size());
    for (std::size_t i = 0; i < accessors.size(); ++i) {
        EXPECT_EQ(accessors[i].first, sent[i]->name);
        // Only a document-style parameter not listed as unqualified has the interface's namespace.
        // For WSTransacional arg0 is expected in none, as are all parameters of an RPC interface.
        const bool qualified = document && !wire->unqualified.contains(sent[i]->name);
        EXPECT_EQ(accessors[i].second, qualified ? wire->ns : QString()) << sent[i]->name.toStdString();
    }
}

} // namespace

// An empty module selects all interfaces; otherwise only those that list the module are swept. The
// count returned lets the caller notice a sweep that covered fewer operations than it expected, or
// none.
int sweepOperations(const Registry& registry, const BindingCatalog& catalog, const QString& module)
{
    int operations = 0;
    for (const auto& entry : catalog.interfaces) {
        if (!module.isEmpty() && std::find(entry.modules.begin(), entry.modules.end(), module) == entry.modules.end())
            continue;
        const InterfaceDescriptor& iface = *entry.descriptor;
        // Adds the interface's name, and the operation's below, to failures reported inside the
        // scope; the checks themselves often name neither.
        SCOPED_TRACE(iface.name.toStdString());
        const auto registered = registry.interfaces().find(iface);
        EXPECT_TRUE(registered);
        // EXPECT_TRUE records the failure but does not stop, so the skip is needed before
        // registered is dereferenced. The operations of such an interface are not counted.
        if (!registered)
            continue;
        for (const OperationDescriptor& op : iface.operations) {
            SCOPED_TRACE(op.name.toStdString());
            // Counted before the sweep, so an operation whose checks end early is still included.
            ++operations;
            sweepOperation(registry, iface, *registered, op);
        }
    }
    return operations;
}

} // namespace services::testing
