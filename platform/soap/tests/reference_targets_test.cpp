// The index of reference targets: which declarations a target is read under, and what finding
// them is charged, counted in look-ups of one element's declarations.
#include "platform/soap/reference_targets.h"

#include "platform/soap/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using platform::soap::ReferenceTargets;
using platform::soap::XmlReadError;

// The declarations a target's document inherits ("prefix=namespace" each, by prefix) and what
// finding them was charged; or "too dear".
std::string documentOf(const ReferenceTargets& targets, const QString& id, qint64 allowance)
{
    const ReferenceTargets::Target* target = targets.find(id);
    if (!target)
        return "no target";
    const auto document = targets.document(*target, allowance);
    if (!document)
        return "too dear";
    auto inherited = document->inherited;
    std::sort(inherited.begin(), inherited.end());
    std::string out;
    for (const auto& [prefix, ns] : inherited)
        out += prefix.toStdString() + "=" + ns.toStdString() + " ";
    return out + "charged " + std::to_string(document->declarations);
}

TEST(ReferenceTargets, ATargetIsChargedTheDeclarationsItLooksUpWhereItStands)
{
    // Each element's declarations looked at cost 4; each declaration found its prefix and
    // namespace. Around t1: b declares c and the default namespace, e declares a.
    const QByteArray envelope = "<e xmlns:a=\"urn:a\" xmlns:z=\"urn:z\"><b xmlns:c=\"urn:c\" xmlns=\"urn:d\">"
                                "<t id=\"t1\">a:x c:y</t>"
                                "<u xmlns:s=\"urn:s\"><t id=\"t2\"/></u>"
                                "<t id=\"t3\">a<!-- c -->:x</t>"
                                "<t id=\"t4\">a<?pi c:?>:x</t>"
                                "<t id=\"t5\"><![CDATA[a]]>:x</t>"
                                "<t id=\"t6\">a<![CDATA[:x c]]>:y</t>"
                                "<t id=\"t7\"><![CDATA[&#97;]]>:x</t>"
                                "<t id=\"t8\">&#97;:x <!-- c:y --></t>"
                                "<t id=\"t9\" xmlns=\"\">q:x</t>"
                                "</b></e>";
    const ReferenceTargets targets(envelope, 64);
    const qint64 enough = 1000;
    const struct {
        const char* id;
        qint64 allowance;
        std::string expected;
    } cases[] = {
        // "": b (found); a: b, e (found); c: b (found): 4 looked at, 16; declarations 5 + 6 + 6.
        {"t1", enough, "=urn:d a=urn:a c=urn:c charged 33"},
        {"t1", 33, "=urn:d a=urn:a c=urn:c charged 33"},
        {"t1", 32, "too dear"},
        // "": u, b (found): 8 and 5. Nothing is charged for the declarations it does not use.
        {"t2", enough, "=urn:d charged 13"},
        // A prefix set apart from its ':' by a comment, a processing instruction or a CDATA
        // section's delimiters is found as XML reads the text; what a comment or a processing
        // instruction holds is no text. "": b; a: b, e: 12, and 5 + 6.
        {"t3", enough, "=urn:d a=urn:a charged 23"},
        {"t4", enough, "=urn:d a=urn:a charged 23"},
        {"t5", enough, "=urn:d a=urn:a charged 23"},
        // "a:x c:y" once the section's delimiters are taken away.
        {"t6", enough, "=urn:d a=urn:a c=urn:c charged 33"},
        // A character reference inside a CDATA section is text as it stands: "&#97;" names no prefix.
        {"t7", enough, "=urn:d charged 9"},
        {"t8", enough, "=urn:d a=urn:a charged 23"},
        // An undeclared prefix is looked for up to the outermost element: "": b; q: b, e.
        {"t9", enough, "=urn:d charged 17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documentOf(targets, QString::fromLatin1(c.id), c.allowance), c.expected) << c.id << " " << c.allowance;
}

// The index reads every element of the response before the reader gets to most of them, and
// refuses one with more namespace declarations in force than the limit as the reader does.
TEST(ReferenceTargets, TheIndexRefusesMoreDeclarationsInForceThanTheLimit)
{
    auto declared = [](const char* prefix, int count) {
        QByteArray out;
        for (int d = 0; d < count; ++d)
            out += " xmlns:" + QByteArray(prefix) + QByteArray::number(d) + "=\"urn:d\"";
        return out;
    };
    // 256 on the outer element; below it, a target on a line of its own declaring 255 more and
    // holding an element that declares those given.
    auto envelope = [&](const QByteArray& inner) {
        return "<e" + declared("a", 256) + ">\n<t id=\"t1\"" + declared("b", 255) + "><v" + inner + "/></t></e>";
    };
    auto outcome = [](const QByteArray& xml, int limit) -> std::string {
        try {
            const ReferenceTargets targets(xml, 64, limit);
            return targets.find(QStringLiteral("t1")) ? "indexed" : "no target";
        } catch (const XmlReadError& e) {
            return e.what();
        }
    };
    const struct {
        QByteArray envelope;
        int limit;
        std::string expected;
    } cases[] = {
        {envelope(""), 512, "indexed"},
        {envelope(" xmlns:c=\"urn:d\""), 512, "indexed"},
        {envelope(" xmlns:c=\"urn:d\" xmlns:d=\"urn:d\""), 512,
         "an element with more than 512 namespace declarations in force (line 2, column 4782)"},
        // A prefix declared again counts again.
        {envelope(" xmlns:a0=\"urn:e\" xmlns:b0=\"urn:e\""), 512,
         "an element with more than 512 namespace declarations in force (line 2, column 4784)"},
        {envelope(" xmlns:c=\"urn:d\""), 511,
         "an element with more than 511 namespace declarations in force (line 2, column 4766)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcome(c.envelope, c.limit), c.expected) << c.envelope.right(60).constData() << " " << c.limit;
}

} // namespace
