#include "platform/soap/xml_input.h"

#include "platform/soap/errors.h"

#include <string>

namespace platform::soap {

XmlInput::XmlInput(const QByteArray& xml, int maxDeclarationsInForce)
    : reader_(xml), maxDeclarationsInForce_(maxDeclarationsInForce)
{
    reader_.setNamespaceProcessing(true);
}

XmlInput::XmlInput(const QString& xml, const std::vector<std::pair<QString, QString>>& inherited, int maxDeclarationsInForce)
    : reader_(xml), maxDeclarationsInForce_(maxDeclarationsInForce), inForce_(qsizetype(inherited.size())),
      inherited_(inherited)
{
    reader_.setNamespaceProcessing(true);
    for (const auto& [prefix, ns] : inherited_) {
        if (ns.size() <= kLongestCopiedNamespace) {
            reader_.addExtraNamespaceDeclaration(QXmlStreamNamespaceDeclaration(prefix, ns));
            continue;
        }
        const QString standIn = QChar(kStandIn) + QString::number(longNamespaces_.size());
        longNamespaces_.push_back(ns);
        reader_.addExtraNamespaceDeclaration(QXmlStreamNamespaceDeclaration(prefix, standIn));
    }
}

QXmlStreamReader::TokenType XmlInput::readNext()
{
    const qint64 before = tokenEnd_;
    const QXmlStreamReader::TokenType token = reader_.readNext();
    token_ = token;
    tokenEnd_ = reader_.characterOffset();
    if (token == QXmlStreamReader::StartElement) {
        ++depth_;
        if (mayDeclare(tokenEnd_ - before))
            enterScope();
    } else if (token == QXmlStreamReader::EndElement) {
        if (!scopes_.empty() && scopes_.back().depth == depth_) {
            inForce_ -= qsizetype(scopes_.back().namespaces.size());
            scopes_.pop_back();
        }
        --depth_;
    } else if (token == QXmlStreamReader::DTD) {
        dtd_ = true;
    }
    return token;
}

// Asking the stream reader for an element's declarations costs a good part of a parse when asked
// at every element, so it is asked only where the start tag leaves room for one. The tag holds its
// name and attributes, each with a space before it, its quotes and '=', and a value at least as
// long as the value read from it (references and line ends only shorten it); a declaration adds
// at least 9 more ( xmlns=""). Where the tag began is known only from where the token before it
// ended, which after text is a character into the tag; the margin below covers that character and
// 3 more. A DTD can give an element declarations its tag does not hold, so after one every
// element is asked.
bool XmlInput::mayDeclare(qint64 tagLength) const
{
    if (dtd_)
        return true;
    constexpr qint64 kShortestDeclaration = 9, kMargin = 4;
    qint64 held = 2 + reader_.qualifiedName().size(); // < name >
    const QXmlStreamAttributes attributes = reader_.attributes(); // const: iterated without a copy
    for (const QXmlStreamAttribute& attribute : attributes)
        held += 4 + attribute.qualifiedName().size() + attribute.value().size(); // space, name, =, quotes, value
    return tagLength >= held + kShortestDeclaration - kMargin;
}

void XmlInput::enterScope()
{
    const QXmlStreamNamespaceDeclarations declared = reader_.namespaceDeclarations();
    if (declared.isEmpty())
        return;
    inForce_ += declared.size();
    if (inForce_ > maxDeclarationsInForce_)
        refuseDeclarationsInForce(reader_, maxDeclarationsInForce_);
    Declared scope{depth_, nextScope_++, {}};
    scope.namespaces.reserve(std::size_t(declared.size()));
    for (const QXmlStreamNamespaceDeclaration& d : declared)
        scope.namespaces.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
    scopes_.push_back(std::move(scope));
}

void XmlInput::refuseDeclarationsInForce(const QXmlStreamReader& reader, int limit)
{
    throw XmlReadError("an element with more than " + std::to_string(limit) + " namespace declarations in force",
                       reader.lineNumber(), reader.columnNumber());
}

bool XmlInput::readNextStartElement()
{
    while (!reader_.atEnd()) {
        const QXmlStreamReader::TokenType token = readNext();
        if (token == QXmlStreamReader::StartElement)
            return true;
        if (token == QXmlStreamReader::EndElement)
            return false;
    }
    return false;
}

bool XmlInput::skipCurrentElement(int maxDepth)
{
    if (!isStartElement())
        return true;
    for (int open = 1; open > 0 && !reader_.atEnd();) {
        const QXmlStreamReader::TokenType token = readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (open > maxDepth)
                return false;
            ++open;
        } else if (token == QXmlStreamReader::EndElement) {
            --open;
        }
    }
    return true;
}

const QString* XmlInput::namespaceOf(QStringView prefix) const
{
    // Innermost first; where one element declares a prefix twice, the stream reader takes the last.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope)
        for (auto declared = scope->namespaces.rbegin(); declared != scope->namespaces.rend(); ++declared)
            if (declared->first == prefix)
                return &declared->second;
    for (const auto& [declared, ns] : inherited_)
        if (declared == prefix)
            return &ns;
    return nullptr;
}

} // namespace platform::soap
