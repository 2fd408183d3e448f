#include "platform/soap/xml_input.h"

namespace platform::soap {

XmlInput::XmlInput(const QByteArray& xml) : reader_(xml)
{
    reader_.setNamespaceProcessing(true);
}

XmlInput::XmlInput(const QString& xml) : reader_(xml)
{
    reader_.setNamespaceProcessing(true);
}

QXmlStreamReader::TokenType XmlInput::readNext()
{
    const QXmlStreamReader::TokenType token = reader_.readNext();
    if (token == QXmlStreamReader::StartElement) {
        ++depth_;
        const QXmlStreamNamespaceDeclarations declared = reader_.namespaceDeclarations();
        if (!declared.isEmpty()) {
            Declared scope{depth_, nextScope_++, {}};
            scope.namespaces.reserve(std::size_t(declared.size()));
            for (const QXmlStreamNamespaceDeclaration& d : declared)
                scope.namespaces.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
            scopes_.push_back(std::move(scope));
        }
    } else if (token == QXmlStreamReader::EndElement) {
        if (!scopes_.empty() && scopes_.back().depth == depth_)
            scopes_.pop_back();
        --depth_;
    }
    return token;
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

void XmlInput::skipCurrentElement()
{
    if (!reader_.isStartElement())
        return;
    for (int open = 1; open > 0 && !reader_.atEnd();) {
        const QXmlStreamReader::TokenType token = readNext();
        if (token == QXmlStreamReader::StartElement)
            ++open;
        else if (token == QXmlStreamReader::EndElement)
            --open;
    }
}

const QString* XmlInput::namespaceOf(QStringView prefix) const
{
    // Innermost first; where one element declares a prefix twice, the stream reader takes the last.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope)
        for (auto declared = scope->namespaces.rbegin(); declared != scope->namespaces.rend(); ++declared)
            if (declared->first == prefix)
                return &declared->second;
    return nullptr;
}

} // namespace platform::soap
