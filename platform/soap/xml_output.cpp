/*
 * Finds the written form of a namespace that is not among the recent ones: by the address of its
 * characters, then by its text, and only then by working it out.
 */
#include "platform/soap/xml_output.h"

#include "platform/soap/xml_text.h"

namespace platform::soap {

const QString& XmlOutput::lookUp(const QString& namespaceUri)
{
    if (namespaceUri.isEmpty())
        return namespaceUri;
    qsizetype index = 0;
    if (const auto met = byCharacters_.constFind(namespaceUri.constData());
        met != byCharacters_.cend() && met->namespaceUri.size() == namespaceUri.size()) {
        index = met->index;
    } else {
        if (const auto known = byText_.constFind(namespaceUri); known != byText_.cend()) {
            index = *known;
        } else {
            // writtenNamespace may throw; as it runs before anything is stored, a refused
            // namespace leaves no entry. Growing at the end, the deque keeps references to its
            // elements valid, which recent_ relies on.
            written_.push_back(writtenNamespace(namespaceUri));
            index = qsizetype(written_.size()) - 1;
            byText_.insert(namespaceUri, index);
        }
        byCharacters_.insert(namespaceUri.constData(), Met{namespaceUri, index});
    }
    const QString& written = written_[std::size_t(index)];
    recent_[nextRecent_] = Recent{namespaceUri.constData(), namespaceUri.size(), &written};
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    return written;
}

} // namespace platform::soap
