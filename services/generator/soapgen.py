#!/usr/bin/env python3
"""Turns the declarative binding files (*.soap) into C++ message types, descriptors, service
interfaces with their typed proxies, and the registration code of each binding module.

The output is split per declaration file S (prefix P, "cargo" by default):
    P_S_fwd.h   forward declarations: classes, enumerations (opaque), array types, descriptor accessors
    P_S.h       the file's enumerations, message types, element classes and interface proxies
    P_S.cpp     their members and descriptors; a large file continues in P_S_part1.cpp, P_S_part2.cpp...
    P_S_interfaces.cpp     the interfaces' descriptors, proxies and invokable registrations
    P_S_registration.cpp   the file's registration table and catalog entries
and, once for the whole set:
    P_types.h   includes every P_S.h (for code that wants all types at hand)
    P_modules.h / P_modules.cpp   the module routines (register/finalize) and the catalog
A generated unit includes only the headers of the files it refers to, so a change to one file
rebuilds that file's units and those of the files that use it.

File format (lines starting with '#' are comments):

    namespace Dominio.ObjetosDeValor.Embarcador.Carga      (the data-contract namespace of a CLR namespace)
    namespace @serialization-arrays                        (the serialization arrays namespace)
    namespace @message                                     (the message namespace)
    namespace @default-service                             (the default service namespace, a setting)
    namespace @ravex-service                               (a provider's service namespace, a setting:
                                                            @safetrace-service, @ravex-service, @pamcard-service)
    namespace urn:provider:service                         (a namespace quoted as it stands: urn:, http:, https:)

    type ModeloVeicular ; modules Cargas NFe CTe MDFe
    | CodigoIntegracao | string | optional, nillable | |
    | DivisaoCapacidade | ArrayOfDivisaoCapacidadeModeloVeicular of DivisaoCapacidadeModeloVeicular | optional, nillable | DivisaoCapacidadeModeloVeicular |
    | TipoModeloVeicular | enumeration TipoModeloVeicularCarga | optional | |

    Element flags are "required" or a list of optional, unbounded, nillable and unqualified.
    An unbounded array element carries its items as repeated elements of its own name.

    array ArrayOfModeloVeicular of ModeloVeicular ; modules Cargas NFe CTe MDFe

    A declaration may add "; xml Name" to register under an XML name other than its own (a second
    declaration of one XML name), and a type "; no element class" when it has no global element.
    A type "; plain fields" (required text and numbers only, no element class) holds each element
    in a public field of the element's name, with no accessors.

    enum TipoContaBanco ; modules Cargas NFe CTe MDFe
        "Nenhum", "Corrente", "Poupança", "Salario"

    stream StreamBody ; modules NFe CTe MDFe               (a byte stream registered under its own name)
    text ObterDadosNFeResult ; modules InvoiceCare         (a text type registered under its own name)

    interface IMDFe ; modules MDFe
        namespace @default-service                         (or a namespace as above)
        encoding "utf-8"
        action @default-service "IMDFe/%operationName%"    (the template after a setting namespace's URI;
                                                            or action "literal"; none: an empty action)
        options document                                   (or none: RPC style, SOAP encoding)
        information none                                   (no method or parameter information registered)
        method flags optional, unqualified                 (the method information's flags; default optional, nillable)
        result "return" ; flags unqualified ; item "fields"
                                                           (the result element's name, default the operation's
                                                            name followed by "Result"; with flags or an item name
                                                            it is registered with them and no namespace)
        operations DataPacket                              (takes in a group's operations at this place; an
                                                            interface takes a group in once, directly or
                                                            through other groups)
    | 1 | "BuscarMDFes" | `protocolo`: int; `tipo`: enumeration `TipoDocumentoRetorno` (`Embarcador.Enumeradores`) | `RetornoOfMDFeUBGeyIFJ` |

    operations DataPacket                                  (a group of operation rows that interfaces take in)
    | 1 | "AS_GetParams" | `ProviderName`: string; `OwnerData`: anyType, in-out | anyType |

A type reference is a name, optionally followed by its namespace in parentheses: `Pessoa
(Dominio.ObjetosDeValor.Embarcador.Pessoas)`; in an operation table the namespace may omit its
leading "Dominio.ObjetosDeValor." and an array names its item as `ArrayOfX` (`Ns`; item "X").
Unqualified names resolve in the current namespace first, then anywhere if unique. Rows keep the
order of the tables: it is the wire order.

An operation's result is a message type, an array of messages, a text type, a primitive (string,
int, unsignedByte, anyType...) or "none" (a procedure). A parameter is an input unless it ends in
", in-out" (sent and read back) or ", out" (read back only); both are RPC style only.

Parameters are registered by kind: string, message, array and nillable value parameters with the
flag nillable (message and array ones with their type's namespace, arrays with their item name),
enumerations and byte streams with their namespace and flags 0, other values not at all; a
parameter may name its flags explicitly (`x`: int, flags 5), or be registered unqualified with no
namespace (`x`: T, unqualified). The result element is registered nillable with the result type's
namespace, unless the interface says otherwise; the method information carries the flags optional
and nillable unless the interface says otherwise.

Each interface has typed calls: a class of its name with one member per operation. A document-style
member answers with the result object, the array's items, the text (none when nil or absent) or
nothing; an RPC-style member takes the input and in-out parameters and answers with the response
(the result and the in-out and out parameters read back).
"""
import argparse
import os
import re
import sys

PRIMITIVES = {
    'string': ('String', 'QString'),
    'int': ('Int', 'qint32'),
    'long': ('Long', 'qint64'),
    'short': ('Short', 'qint16'),
    'unsignedByte': ('UnsignedByte', 'quint8'),
    'boolean': ('Boolean', 'bool'),
    'double': ('Double', 'double'),
    'decimal': ('Decimal', 'std::unique_ptr<platform::soap::XSDecimal>'),
    'dateTime': ('DateTime', 'std::unique_ptr<platform::soap::XSDateTime>'),
    'anyType': ('AnyType', 'platform::soap::AnyValue'),
    'base64Binary': ('Bytes', 'QByteArray'),
    'xmlDocument': ('XmlDocument', 'platform::soap::XmlDocumentRef'),
}
PRIMITIVE_ITEMS = {'string': ('String', 'platform::soap::StringArray'), 'int': ('Int', 'platform::soap::IntArray'),
                   'anyType': ('AnyType', 'platform::soap::AnyArray')}
FLAG_WORDS = {'required': 0x0, 'optional': 0x1, 'unbounded': 0x2, 'nillable': 0x4, 'unqualified': 0x8, 'ref': 0x80}


def parse_flags(text):
    # "optional, unbounded, nillable, unqualified": the sum of the words' flags ("required" alone is none).
    words = [w.strip() for w in text.split(',')]
    if not words or any(w not in FLAG_WORDS for w in words) or ('required' in words and len(words) > 1):
        return None
    flags = 0
    for w in words:
        flags |= FLAG_WORDS[w]
    return flags

SERIALIZATION = '@serialization-arrays'
MESSAGE = '@message'
DEFAULT_SERVICE = '@default-service'
# Namespaces whose URI is a setting of the registry: the role behind each, and the name that stands
# for it in memory (internal names and C++ namespaces; a provider's keeps its default URI there).
SETTING_NAMESPACES = {
    DEFAULT_SERVICE: ('DefaultService', 'DefaultService'),
    '@safetrace-service': ('SafeTraceService', 'SafeTrace.Service'),
    '@ravex-service': ('RavexService', 'http://www.ravex.com.br/sivirafull/Service.asmx'),
    '@pamcard-service': ('PamCardService', 'http://webservice.pamcard.jee.pamcard.roadcard.com.br'),
}
SHORT_NAMESPACE_BASE = 'Dominio.ObjetosDeValor.'
CPP_KEYWORDS = set('''alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq emit signals slots foreach forever'''.split())


class DefinitionError(Exception):
    pass


def is_literal_namespace(ns):
    return re.match(r'(urn|https?):', ns) is not None


def ns_row(ns):
    """The namespace as a NamespaceRow initializer."""
    if ns == SERIALIZATION:
        return '{platform::soap::NamespaceRole::SerializationArrays, ""}'
    if ns == MESSAGE:
        return '{platform::soap::NamespaceRole::Message, ""}'
    if ns in SETTING_NAMESPACES:
        return '{platform::soap::NamespaceRole::%s, ""}' % SETTING_NAMESPACES[ns][0]
    if is_literal_namespace(ns):
        return '{platform::soap::NamespaceRole::Literal, %s}' % c_string(ns)
    return '{platform::soap::NamespaceRole::DataContract, %s}' % c_string(ns)


def ns_expr(ns):
    """The namespace as a NamespaceRef expression."""
    if ns == SERIALIZATION:
        return 'platform::soap::NamespaceRef::serializationArrays()'
    if ns == MESSAGE:
        return 'platform::soap::NamespaceRef::message()'
    if ns in SETTING_NAMESPACES:
        return 'platform::soap::NamespaceRef::ofRole(platform::soap::NamespaceRole::%s)' % SETTING_NAMESPACES[ns][0]
    if is_literal_namespace(ns):
        return 'platform::soap::NamespaceRef::literal(QStringLiteral("%s"))' % ns
    return 'platform::soap::NamespaceRef::dataContract(QStringLiteral("%s"))' % ns


def ns_internal(ns):
    if ns in SETTING_NAMESPACES:
        return SETTING_NAMESPACES[ns][1]
    return {SERIALIZATION: 'Serialization.Arrays', MESSAGE: 'Message'}.get(ns, ns)


def ns_cpp(ns):
    return re.sub(r'\W', '_', ns_internal(ns))


class Decl:
    def __init__(self, kind, name, ns, modules, where, source):
        self.kind, self.name, self.ns, self.modules, self.where, self.source = kind, name, ns, modules, where, source
        self.elements = []      # types: (name, type_text, flags, item, where)
        self.values = []        # enums
        self.item_ref = None    # arrays: item reference text
        self.base_ref = None    # types: the base type's reference text (extends)
        self.base = None
        self.prefix = None
        self.xml = name         # the XML name; a second declaration under one XML name has a name of its own
        self.element_class = True
        self.plain = False      # types: public fields named as the elements, no accessors

    @property
    def key(self):
        return (self.ns, self.name)

    @property
    def cpp_ns(self):
        return self.prefix + '::' + ns_cpp(self.ns)

    @property
    def cpp(self):
        return self.cpp_ns + '::' + self.name

    @property
    def internal(self):
        return ns_internal(self.ns) + '.' + self.name


class Interface:
    def __init__(self, name, modules, where, source):
        self.name, self.modules, self.where, self.source = name, modules, where, source
        self.ns = DEFAULT_SERVICE
        self.encoding = 'utf-8'
        self.action = None          # (namespace the template follows or None, text)
        self.options = 0
        self.rows = []              # (number, operation, parameter text, result text, where) or ('@operations', group, where)
        self.prefix = None
        self.information = True     # method and parameter information registered
        self.result_name = None     # the result element's name; None: the operation's name + "Result"
        self.result_reg = None      # (flags, item name) of the result element's registration; None: by its type
        self.method_flags = 0x5
        self.group = False          # a group of operations, not an interface


def split_ref(text):
    text = text.replace('`', '').strip()
    text = text.replace('(serialization arrays namespace)', '(%s)' % SERIALIZATION)
    text = text.replace('(message namespace)', '(%s)' % MESSAGE)
    m = re.fullmatch(r'([A-Za-z_][\w]*)\s*(?:\(([\w.@:/-]+)\))?', text)
    if not m:
        raise DefinitionError('bad type reference "%s"' % text)
    return m.group(1), m.group(2)


def parse_header(rest, where, known_modules):
    parts = rest.split(';')
    head = parts[0].strip()
    modules = []
    for p in parts[1:]:
        p = p.strip()
        if p.startswith('modules '):
            modules = p.split()[1:]
    for m in modules:
        if m not in known_modules:
            raise DefinitionError('%s: unknown module %s' % (where, m))
    if not modules:
        raise DefinitionError('%s: no modules given' % where)
    return head, modules


def parse_file(path, decls, interfaces, known_modules):
    ns = None
    current = None
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            where = '%s:%d' % (os.path.basename(path), number)
            line = raw.rstrip('\n')
            stripped = line.strip()
            if not stripped or stripped.startswith('#'):
                continue
            indented = line[:1].isspace()
            if isinstance(current, Interface) and indented and not stripped.startswith('|'):
                word, _, rest = stripped.partition(' ')
                rest = rest.strip()
                if word == 'namespace':
                    current.ns = rest
                elif word == 'encoding':
                    current.encoding = rest.strip('"')
                elif word == 'action':
                    m = re.fullmatch(r'(@[\w-]+\s+)?"([^"]*)"', rest)
                    if not m or (m.group(1) and m.group(1).strip() not in SETTING_NAMESPACES):
                        raise DefinitionError('%s: action [@setting-namespace] "template"' % where)
                    current.action = (m.group(1).strip() if m.group(1) else None, m.group(2))
                elif word == 'options':
                    if rest not in ('document', 'none'):
                        raise DefinitionError('%s: options document or none' % where)
                    current.options = 1 if rest == 'document' else 0
                elif word == 'information':
                    if rest != 'none':
                        raise DefinitionError('%s: information none' % where)
                    current.information = False
                elif word == 'method':
                    m = re.fullmatch(r'flags\s+(.+)', rest)
                    flags = parse_flags(m.group(1)) if m else None
                    if flags is None:
                        raise DefinitionError('%s: method flags <flag words>' % where)
                    current.method_flags = flags
                elif word == 'result':
                    m = re.fullmatch(r'"(\w+)"\s*(?:;\s*flags\s+([\w, ]+?))?\s*(?:;\s*item\s+"(\w+)")?', rest)
                    if not m:
                        raise DefinitionError('%s: result "name" [; flags <flag words>] [; item "name"]' % where)
                    current.result_name = m.group(1)
                    if m.group(2) or m.group(3):
                        flags = parse_flags(m.group(2)) if m.group(2) else 0
                        if flags is None:
                            raise DefinitionError('%s: unknown flags "%s"' % (where, m.group(2)))
                        current.result_reg = (flags, m.group(3) or '')
                elif word == 'operations':
                    current.rows.append(('@operations', rest, where))
                else:
                    raise DefinitionError('%s: cannot read "%s"' % (where, stripped))
                continue
            if stripped.startswith('namespace '):
                ns = stripped.split(None, 1)[1].strip()
                current = None
                continue
            if stripped.startswith('|'):
                cells = [c.strip() for c in stripped.strip('|').split('|')]
                if set(cells[0]) <= {'-'} or cells[0] in ('Element', 'No.'):
                    continue
                if isinstance(current, Interface):
                    if len(cells) != 4:
                        raise DefinitionError('%s: an operation row has four cells: no. | operation | parameters | result' % where)
                    current.rows.append((cells[0], cells[1].strip('"'), cells[2], cells[3], where))
                    continue
                if not current or current.kind != 'type':
                    raise DefinitionError('%s: table row outside a type' % where)
                if len(cells) != 4:
                    raise DefinitionError('%s: a row has four cells: element | type | flags | item name' % where)
                name, type_text, flag_text, item = (c.replace('`', '').strip() for c in cells)
                flags = parse_flags(flag_text)
                if flags is None:
                    raise DefinitionError('%s: unknown flags "%s"' % (where, flag_text))
                current.elements.append((name, type_text, flags, item, where))
                continue
            if indented and current and getattr(current, 'kind', None) == 'enum':
                current.values.extend(re.findall(r'"([^"]*)"', stripped))
                continue
            word, _, rest = stripped.partition(' ')
            if word == 'interface':
                head, modules = parse_header(rest, where, known_modules)
                current = Interface(head, modules, where, path)
                if any(i.name == head for i in interfaces):
                    raise DefinitionError('%s: interface %s is already declared' % (where, head))
                interfaces.append(current)
                continue
            if word == 'operations':
                # A group of operations that interfaces take in with "operations Name".
                current = Interface(rest.strip(), [], where, path)
                current.group = True
                if any(i.name == current.name for i in interfaces):
                    raise DefinitionError('%s: %s is already declared' % (where, current.name))
                interfaces.append(current)
                continue
            if ns is None:
                raise DefinitionError('%s: declaration before any namespace' % where)
            xml_name = None
            m = re.search(r';\s*xml\s+(\w+)', rest)
            if m:
                xml_name = m.group(1)
                rest = rest[:m.start()] + rest[m.end():]
            element_class = True
            m = re.search(r';\s*no element class\s*(?=;|$)', rest)
            if m:
                element_class = False
                rest = rest[:m.start()] + rest[m.end():]
            plain = False
            m = re.search(r';\s*plain fields\s*(?=;|$)', rest)
            if m:
                plain = True
                rest = rest[:m.start()] + rest[m.end():]
            if word in ('type', 'enum', 'stream', 'text'):
                base_ref = None
                if word == 'type':
                    m = re.search(r';\s*extends\s+([^;]+)', rest)
                    if m:
                        base_ref = m.group(1).strip()
                        rest = rest[:m.start()] + rest[m.end():]
                head, modules = parse_header(rest, where, known_modules)
                current = Decl(word, head, ns, modules, where, path)
                current.base_ref = base_ref
            elif word == 'array':
                head, modules = parse_header(rest, where, known_modules)
                m = re.fullmatch(r'(\w+)\s+of\s+(.+)', head)
                if not m:
                    raise DefinitionError('%s: array ArrayOfX of X' % where)
                current = Decl('array', m.group(1), ns, modules, where, path)
                current.item_ref = m.group(2).strip()
            else:
                raise DefinitionError('%s: cannot read "%s"' % (where, stripped))
            if xml_name:
                current.xml = xml_name
            current.element_class = element_class
            current.plain = plain
            if current.key in decls:
                raise DefinitionError('%s: %s is already declared in %s' % (where, current.name, ns))
            decls[current.key] = current
            decls[('#order', len(decls))] = current


class Model:
    def __init__(self, files, prefix, modules):
        raw = {}
        self.interfaces = []
        self.files = files
        for path in files:
            parse_file(path, raw, self.interfaces, modules)
        self.groups = {i.name: i for i in self.interfaces if i.group}
        self.interfaces = [i for i in self.interfaces if not i.group]
        # Every group is expanded once on its own, so a group that takes itself in is refused
        # where it is declared, whether or not an interface takes it in.
        for group in self.groups.values():
            self.interface_rows(group)
        self.order = [v for k, v in sorted(((k, v) for k, v in raw.items() if k[0] == '#order'), key=lambda kv: kv[0][1])]
        for d in self.order:
            d.prefix = prefix
        for i in self.interfaces:
            i.prefix = prefix
        self.by_key = {d.key: d for d in self.order}
        self.resolve()
        for i in self.interfaces:
            self.resolve_interface(i)

    def find(self, name, ns, here, kinds):
        if ns:
            for candidate in (ns, SHORT_NAMESPACE_BASE + ns):
                d = self.by_key.get((candidate, name))
                if d and d.kind in kinds:
                    return d
            raise DefinitionError('no %s %s in %s' % ('/'.join(kinds), name, ns))
        d = self.by_key.get((here, name))
        if d and d.kind in kinds:
            return d
        found = [d for d in self.order if d.name == name and d.kind in kinds]
        if len(found) == 1:
            return found[0]
        if not found:
            raise DefinitionError('unknown %s %s' % ('/'.join(kinds), name))
        raise DefinitionError('%s exists in several namespaces; name the namespace' % name)

    def resolve(self):
        # Arrays and enumerations first: element types refer to them.
        for d in sorted(self.order, key=lambda d: d.kind == 'type'):
            try:
                if d.kind == 'array':
                    ref = d.item_ref
                    if ref in PRIMITIVE_ITEMS:
                        d.item = ('primitive', ref)
                        d.item_xml = ref
                    else:
                        name, ns = split_ref(ref)
                        target = self.find(name, ns, d.ns, ('type', 'enum'))
                        d.item = (target.kind, target)
                        d.item_xml = target.xml
                        if target.ns != d.ns:
                            raise DefinitionError('array %s lies in its item type\'s namespace %s' % (d.name, target.ns))
                elif d.kind == 'enum':
                    if not d.values:
                        raise DefinitionError('enumeration %s has no values' % d.name)
                    if len(set(d.values)) != len(d.values):
                        raise DefinitionError('enumeration %s repeats a value' % d.name)
                elif d.kind == 'type':
                    d.resolved = []
                    names = set()
                    if d.base_ref:
                        bname, bns = split_ref(d.base_ref)
                        d.base = self.find(bname, bns, d.ns, ('type',))
                        if d.base.source == d.source and self.order.index(d.base) > self.order.index(d):
                            raise DefinitionError('base %s is declared after %s' % (d.base.name, d.name))
                    for (name, type_text, flags, item, where) in d.elements:
                        if name in names:
                            raise DefinitionError('%s: element %s repeated' % (where, name))
                        names.add(name)
                        d.resolved.append(self.resolve_element(d, name, type_text, flags, item, where))
                    if d.plain:
                        if d.base or d.element_class:
                            raise DefinitionError('a type of plain fields has no base and no element class')
                        for el in d.resolved:
                            if el['flags'] & 0x1 or el['kind'] not in ('String', 'Int', 'Long', 'Short', 'UnsignedByte', 'Boolean', 'Double'):
                                raise DefinitionError('%s: a plain field is a required text or number' % el['where'])
            except DefinitionError as e:
                raise DefinitionError('%s: %s' % (d.where, e))

    def resolve_type_text(self, text, here):
        """(kind, target, storage) of a type text: a primitive, enumeration X, ArrayOfX [of X], or a message type."""
        text = text.replace('`', '').strip()
        if text in PRIMITIVES:
            return PRIMITIVES[text][0], None
        if text.startswith('enumeration '):
            n, ns = split_ref(text[len('enumeration '):])
            return 'Enumeration', self.find(n, ns, here, ('enum',))
        parts = re.split(r'\s+of\s+', text, maxsplit=1)
        n, ns = split_ref(parts[0])
        if ns is None and len(parts) == 2:
            # An array lies in its item type's namespace: a qualified item names it.
            ns = split_ref(parts[1])[1]
        target = self.find(n, ns, here, ('array', 'type', 'stream'))
        kind = {'array': 'Array', 'type': 'Message', 'stream': 'Bytes'}[target.kind]
        if kind == 'Array':
            if len(parts) == 2 and split_ref(parts[1])[0] != target.item_xml:
                raise DefinitionError('%s is an array of %s' % (target.name, target.item_xml))
        return kind, target

    def resolve_element(self, owner, name, type_text, flags, item, where):
        el = {'name': name, 'flags': flags, 'item': item, 'where': where}
        kind, target = self.resolve_type_text(type_text, owner.ns)
        if kind == 'Bytes' and target is not None:
            raise DefinitionError('%s: a byte stream is a parameter type, not an element type' % where)
        el['kind'], el['target'] = kind, target
        if kind == 'Enumeration':
            el['storage'] = target.cpp
        elif kind == 'Array':
            el['storage'] = array_storage(target)
            if flags & 0x2 and target.item[0] != 'type':
                raise DefinitionError('%s: an unbounded element holds message items' % where)
        elif flags & 0x2:
            raise DefinitionError('%s: only array elements are unbounded' % where)
        elif kind == 'Message':
            el['storage'] = 'std::unique_ptr<%s>' % target.cpp
        else:
            el['storage'] = [v for v in PRIMITIVES.values() if v[0] == kind][0][1]
        if kind != 'Array' and item:
            raise DefinitionError('%s: only array elements have an item name' % where)
        return el

    def interface_rows(self, iface, taking=(), taken=None):
        """The operation rows of an interface or group, the groups it takes in expanded in place;
        taking: the groups whose rows are being expanded, outermost first; taken: the groups already
        taken in, by name, with the way they were reached.

        A group that takes itself in, directly or through others, is a cycle. A group taken in a
        second time by one interface, side by side or through two groups that both take it in (a
        diamond), is no cycle but would repeat its operations, at two places of the wire order: it
        is refused as a repetition, naming both ways."""
        if taken is None:
            taken = {}
        rows = []
        for row in iface.rows:
            if row[0] != '@operations':
                rows.append(row)
                continue
            group = self.groups.get(row[1])
            if group is None:
                raise DefinitionError('%s: no operations %s' % (row[2], row[1]))
            path = taking + (iface.name,)
            if group.name in path:
                cycle = ' -> '.join(path[path.index(group.name):] + (group.name,))
                raise DefinitionError('%s: operations %s take themselves in (%s)' % (row[2], group.name, cycle))
            way = ' -> '.join(path + (group.name,))
            if group.name in taken:
                raise DefinitionError('%s: operations %s taken in twice (%s; %s)' % (row[2], group.name, taken[group.name], way))
            taken[group.name] = way
            rows.extend(self.interface_rows(group, path, taken))
        return rows

    def resolve_result(self, text):
        """(kind, target) of an operation's result: none, a primitive, a text type, a message type or
        an array of messages."""
        text = text.replace('`', '').strip()
        if text == 'none':
            return None, None
        if text in PRIMITIVES:
            return PRIMITIVES[text][0], None
        rname, rns = split_ref(text)
        target = self.find(rname, rns, None, ('type', 'array', 'text'))
        if target.kind == 'array':
            if target.item[0] != 'type':
                raise DefinitionError('an array result holds message items')
            return 'Array', target
        return ('String' if target.kind == 'text' else 'Message'), target

    def resolve_interface(self, iface):
        iface.operations = []
        seen = set()
        for (number, op, params_text, result_text, where) in self.interface_rows(iface):
            try:
                if op in seen:
                    raise DefinitionError('operation %s repeated' % op)
                seen.add(op)
                params = []
                for part in split_outside_parentheses(params_text):
                    params.append(self.resolve_param(part))
                if len({p['name'] for p in params}) != len(params):
                    raise DefinitionError('a parameter name repeated')
                result_kind, result = self.resolve_result(result_text)
                if iface.options and any(p['direction'] != 'In' for p in params):
                    raise DefinitionError('in-out and out parameters are RPC-style')
                iface.operations.append({'name': op, 'params': params, 'result': result, 'result_kind': result_kind,
                                         'where': where})
            except DefinitionError as e:
                raise DefinitionError('%s: %s' % (where, e))

    def resolve_param(self, text):
        # `name`: type [(namespace[; item "X"])] [, nillable | , flags N | , unqualified] [, in-out | , out]
        m = re.fullmatch(r'`(\w+)`\s*:\s*(.+?)((?:,\s*(?:nillable|flags\s+\d+|unqualified|in-out|out))*)', text)
        if not m:
            raise DefinitionError('cannot read the parameter "%s"' % text)
        name, type_text = m.group(1), m.group(2).strip()
        modifiers = [w.strip() for w in m.group(3).split(',') if w.strip()]
        direction = 'In'
        flag_text = None
        for word in modifiers:
            if word in ('in-out', 'out'):
                direction = 'InOut' if word == 'in-out' else 'Out'
            else:
                flag_text = word
        item = None
        im = re.search(r';\s*item\s+"(\w+)"\s*\)', type_text)
        if im:
            item = im.group(1)
            type_text = type_text[:im.start()] + ')'
        type_text = type_text.replace('`', '')
        kind, target = self.resolve_type_text(type_text, None)
        p = {'name': name, 'kind': kind, 'target': target, 'direction': direction}
        if name in CPP_KEYWORDS:
            raise DefinitionError('parameter %s is a C++ keyword' % name)
        # Registration by kind.
        if kind == 'String':
            p['reg'] = (None, None, 4)
        elif kind == 'Message':
            p['reg'] = (target.ns, None, 4)
        elif kind == 'Array':
            p['reg'] = (target.ns, item or target.item_xml, 4)
            if item and item != target.item_xml:
                raise DefinitionError('parameter %s: the item name of %s is %s' % (name, target.name, target.item_xml))
        elif kind == 'Enumeration':
            p['reg'] = (target.ns, None, 0)
        elif kind == 'Bytes':
            p['reg'] = (target.ns if target else None, None, 0)
        else:
            p['reg'] = None
        if flag_text == 'nillable':
            p['reg'] = (None, None, 4) if p['reg'] is None else p['reg'][:2] + (4,)
        elif flag_text == 'unqualified':
            # Registered unqualified, with no namespace and no item name.
            p['reg'] = (None, None, 0x8)
        elif flag_text:
            flags = int(flag_text.split()[1], 0)
            p['reg'] = (p['reg'] or (None, None, 0))[:2] + (flags,)
        return p


def split_outside_parentheses(text):
    """The parameters of an operation row: separated by ';' outside parentheses."""
    parts, depth, current = [], 0, ''
    for ch in text:
        depth += {'(': 1, ')': -1}.get(ch, 0)
        if ch == ';' and depth == 0:
            parts.append(current.strip())
            current = ''
        else:
            current += ch
    if current.strip():
        parts.append(current.strip())
    return parts


def array_storage(a):
    kind, target = a.item
    if kind == 'primitive':
        return PRIMITIVE_ITEMS[target][1]
    if kind == 'enum':
        return 'platform::soap::EnumArray<%s>' % target.cpp
    return 'platform::soap::MessageArray<%s>' % target.cpp


def cpp_string(text):
    return 'QStringLiteral("%s")' % text.replace('\\', '\\\\').replace('"', '\\"')


def c_string(text):
    return '"%s"' % text.replace('\\', '\\\\').replace('"', '\\"')


def enum_identifier(value):
    ident = re.sub(r'\W', '_', value)
    if ident[:1].isdigit():
        ident = '_' + ident
    if ident in CPP_KEYWORDS:
        ident += '_'
    return ident


def accessor(el, owner):
    return ('get' + el['name']) if el['name'] == owner.name else el['name']


def stem(path):
    return os.path.splitext(os.path.basename(path))[0]


# ----------------------------------------------------------------------------- dependencies

# The compile cost of a declaration, roughly: a message type costs per element (each element's
# accessors are instantiated from templates), an enumeration per value. A generated unit holds
# declarations up to PART_WEIGHT, so no unit dominates the build.
PART_WEIGHT = 160


def decl_weight(d):
    if d.kind == 'type':
        return 4 + len(d.resolved)
    if d.kind == 'enum':
        return 1 + len(d.values) // 6
    return 1


class Unit:
    """What one declaration file declares and which other files it needs."""

    def __init__(self, model, path, prefix):
        self.path, self.prefix = path, prefix
        self.stem = stem(path)
        self.decls = [d for d in model.order if d.source == path]
        self.interfaces = [i for i in model.interfaces if i.source == path]
        self.fwd_deps, self.header_deps, self.source_deps = set(), set(), set()
        self.base_deps = set()      # files whose full header a derived type's class needs
        for d in self.decls:
            if d.kind == 'type' and d.base and d.base.source != path:
                self.base_deps.add(d.base.source)
            if d.kind == 'array' and d.item[0] != 'primitive':
                self.fwd_deps.add(d.item[1].source)
                if d.item[0] == 'type':
                    self.source_deps.add(d.item[1].source)
            if d.kind == 'type':
                for el in d.resolved:
                    t = el['target']
                    if t is None:
                        continue
                    self.header_deps.add(t.source)
                    if el['kind'] == 'Message':
                        self.source_deps.add(t.source)
        for i in self.interfaces:
            for op in i.operations:
                if op['result'] is not None:
                    self.header_deps.add(op['result'].source)
                    self.source_deps.add(op['result'].source)
                for p in op['params']:
                    if p['target'] is not None:
                        self.header_deps.add(p['target'].source)
                        if p['kind'] == 'Message':
                            self.source_deps.add(p['target'].source)
        self.fwd_deps.discard(path)
        self.header_deps.discard(path)
        self.source_deps.discard(path)

    def name(self, suffix):
        return '%s_%s%s' % (self.prefix, self.stem, suffix)

    def parts(self):
        """The file's declarations in groups of bounded compile cost, in declaration order; the
        first group's unit also holds the interfaces, the registration table and the catalog."""
        groups, current, weight = [], [], 0
        for d in self.decls:
            w = decl_weight(d)
            if current and weight + w > PART_WEIGHT:
                groups.append(current)
                current, weight = [], 0
            current.append(d)
            weight += w
        groups.append(current)
        return groups

    def source_name(self, index):
        return self.name('.cpp' if index == 0 else '_part%d.cpp' % index)

    @property
    def empty(self):
        """A file that only declares groups of operations: it has no unit of its own."""
        return not self.decls and not self.interfaces

    @property
    def single(self):
        """A small file compiles as one unit: its declarations, interfaces and registration. Each
        unit pays for parsing the headers it includes, which outweighs a small file's own code."""
        weight = sum(decl_weight(d) for d in self.decls) + sum(2 * len(i.operations) for i in self.interfaces)
        return weight <= PART_WEIGHT

    def source_names(self):
        """The units of the file: its declarations' parts, its interfaces, its registration (all
        in one for a small file)."""
        if self.empty:
            return []
        if self.single:
            return [self.name('.cpp')]
        names = [self.source_name(i) for i in range(len(self.parts()))]
        if self.interfaces:
            names.append(self.name('_interfaces.cpp'))
        return names + [self.name('_registration.cpp')]


def header_name(prefix, path, suffix):
    return '%s_%s%s' % (prefix, stem(path), suffix)


def namespaces_of(decls):
    out = []
    for d in decls:
        if d.cpp_ns not in out:
            out.append(d.cpp_ns)
    return out


# ----------------------------------------------------------------------------- headers

def param_type(el):
    if el['kind'] == 'Enumeration':
        return el['target'].cpp
    return el['storage']


def getter_decl(el, owner):
    k, name = el['kind'], accessor(el, owner)
    if k in ('Int', 'Long', 'Short', 'UnsignedByte', 'Boolean', 'Double'):
        return '%s %s() const { return F%s; }' % (el['storage'], name, el['name'])
    if k == 'Enumeration':
        return '%s %s() const { return F%s; }' % (el['target'].cpp, name, el['name'])
    if k == 'Decimal':
        return 'platform::soap::XSDecimal* %s() const { return F%s.get(); }' % (name, el['name'])
    if k == 'DateTime':
        return 'platform::soap::XSDateTime* %s() const { return F%s.get(); }' % (name, el['name'])
    if k == 'Message':
        return '%s* %s() const;' % (el['target'].cpp, name)
    return 'const %s& %s() const { return F%s; }' % (el['storage'], name, el['name'])


def setter_decl(el):
    k = el['kind']
    if k in ('Decimal', 'DateTime', 'Message'):
        return '%s set%s(%s value);' % (el['storage'], el['name'], el['storage'])
    return 'void set%s(%s value);' % (el['name'], param_type(el))


def emit_fwd_header(unit, out):
    w = out.append
    w('// Generated by services/generator/soapgen.py from %s. Do not edit.' % os.path.basename(unit.path))
    w('#pragma once')
    w('#include "platform/soap/descriptor.h"')
    w('#include "platform/soap/remotable.h"')
    w('#include "platform/soap/xs_values.h"')
    for dep in sorted(unit.fwd_deps):
        w('#include "%s"' % header_name(unit.prefix, dep, '_fwd.h'))
    w('')
    for ns in namespaces_of(unit.decls):
        w('namespace %s {' % ns)
        for d in unit.decls:
            if d.cpp_ns != ns:
                continue
            if d.kind == 'type':
                w('class %s;' % d.name)
            elif d.kind == 'enum':
                w('enum class %s : int;' % d.name)
                w('const platform::soap::EnumDescriptor& descriptorOf(%s);' % d.name)
                w('const platform::soap::EnumDescriptor& %s_enumDescriptor();' % d.name)
            elif d.kind == 'array':
                w('using %s = %s;' % (d.name, array_storage(d)))
                w('const platform::soap::ArrayDescriptor& %s_descriptor();' % d.name)
            elif d.kind == 'stream':
                w('using %s = QByteArray;' % d.name)
                w('const platform::soap::StreamDescriptor& %s_descriptor();' % d.name)
            elif d.kind == 'text':
                w('const platform::soap::TextTypeDescriptor& %s_descriptor();' % d.name)
        w('} // namespace %s' % ns)
    for i in unit.interfaces:
        w('namespace %s {' % unit.prefix)
        w('class %s;' % i.name)
        w('} // namespace %s' % unit.prefix)


def proxy_param(p):
    k, t = p['kind'], p['target']
    if k == 'String':
        return 'const QString& %s' % p['name']
    if k in ('Int', 'Long', 'Boolean', 'Double', 'Short', 'UnsignedByte'):
        return '%s %s' % (PRIMITIVES[{'Int': 'int', 'Long': 'long', 'Short': 'short', 'UnsignedByte': 'unsignedByte', 'Boolean': 'boolean', 'Double': 'double'}[k]][1], p['name'])
    if k == 'Decimal':
        return 'const platform::soap::XSDecimal* %s' % p['name']
    if k == 'DateTime':
        return 'const platform::soap::XSDateTime* %s' % p['name']
    if k == 'AnyType':
        return 'const platform::soap::AnyValue& %s' % p['name']
    if k == 'Bytes':
        return 'const QByteArray& %s' % p['name']
    if k == 'Message':
        return 'const %s* %s' % (t.cpp, p['name'])
    if k == 'Enumeration':
        return '%s %s' % (t.cpp, p['name'])
    return 'const %s* %s' % (t.cpp, p['name'])


def proxy_argument(p):
    k, t, n = p['kind'], p['target'], p['name']
    if k == 'Message':
        return 'static_cast<const platform::soap::Remotable*>(%s)' % n
    if k == 'Enumeration':
        return 'platform::soap::EnumArgument{&descriptorOf(%s), int(%s)}' % (n, n)
    if k == 'Array':
        kind = t.item[0]
        if kind == 'type':
            return 'static_cast<const platform::soap::MessageArrayBase*>(%s)' % n
        if kind == 'enum':
            return 'static_cast<const platform::soap::EnumArrayBase*>(%s)' % n
        return n
    if k in ('Int', 'Short', 'UnsignedByte'):
        return 'qint32(%s)' % n
    return n


def proxy_params(op):
    return ', '.join(proxy_param(p) for p in op['params'] if p['direction'] != 'Out')


def proxy_result(i, op):
    """The C++ result of an operation's typed call."""
    if not i.options:
        return 'platform::soap::RpcResponse'
    k, t = op['result_kind'], op['result']
    if k is None:
        return 'void'
    if k == 'Message':
        return 'std::unique_ptr<%s>' % t.cpp
    if k == 'Array':
        return 'platform::soap::MessageArray<%s>' % t.item[1].cpp
    if k == 'String':
        return 'std::optional<QString>'
    raise DefinitionError('%s: a document-style result is a message, an array of messages or text' % op['where'])


def emit_plain_type_header(d, w):
    w('')
    w('namespace %s {' % d.cpp_ns)
    w('// Every element a public field, always written.')
    w('class %s : public platform::soap::Remotable {' % d.name)
    w('public:')
    w('    static const platform::soap::TypeDescriptor& staticDescriptor();')
    w('    const platform::soap::TypeDescriptor& descriptor() const override { return staticDescriptor(); }')
    w('')
    for el in d.resolved:
        w('    %s %s{};' % (el['storage'], el['name']))
    w('};')
    w('} // namespace %s' % d.cpp_ns)


def emit_header(unit, out):
    w = out.append
    w('// Generated by services/generator/soapgen.py from %s. Do not edit.' % os.path.basename(unit.path))
    w('#pragma once')
    w('#include "%s"' % unit.name('_fwd.h'))
    for dep in sorted(unit.header_deps):
        w('#include "%s"' % header_name(unit.prefix, dep, '_fwd.h'))
    for dep in sorted(unit.base_deps):
        w('#include "%s"' % header_name(unit.prefix, dep, '.h'))
    if unit.interfaces:
        w('#include "platform/soap/envelope.h"')
    if any(not i.options for i in unit.interfaces):
        w('#include "platform/soap/rpc_envelope.h"')
    if any(op['result_kind'] == 'String' for i in unit.interfaces for op in i.operations):
        w('#include <optional>')
    w('')
    w('#include <QString>')
    w('#include <memory>')
    w('')
    for ns in namespaces_of(unit.decls):
        enums = [d for d in unit.decls if d.cpp_ns == ns and d.kind == 'enum']
        if not enums:
            continue
        w('namespace %s {' % ns)
        for d in enums:
            idents = [enum_identifier(v) for v in d.values]
            if len(set(idents)) != len(idents):
                raise DefinitionError('%s: values of %s collide as identifiers' % (d.where, d.name))
            w('enum class %s : int { %s };' % (d.name, ', '.join(idents)))
        w('} // namespace %s' % ns)
    for d in unit.decls:
        if d.kind != 'type':
            continue
        if d.plain:
            emit_plain_type_header(d, w)
            continue
        w('')
        w('namespace %s {' % d.cpp_ns)
        w('class %s : public %s {' % (d.name, d.base.cpp if d.base else 'platform::soap::Remotable'))
        w('public:')
        w('    %s();' % d.name)
        w('    ~%s() override;' % d.name)
        w('    static const platform::soap::TypeDescriptor& staticDescriptor();')
        w('    const platform::soap::TypeDescriptor& descriptor() const override { return staticDescriptor(); }')
        for el in d.resolved:
            w('')
            w('    ' + getter_decl(el, d))
            w('    ' + setter_decl(el))
            if el['flags'] & 0x1:
                w('    bool %s_Specified() const { return F%s_Specified; }' % (el['name'], el['name']))
        w('')
        w('private:')
        for el in d.resolved:
            w('    %s F%s{};' % (el['storage'], el['name']))
            if el['flags'] & 0x1:
                w('    bool F%s_Specified = false;' % el['name'])
        w('};')
        w('')
        w('// The global element of the same name: behaves exactly as its type.')
        w('class %s_Element final : public %s {};' % (d.name, d.name))
        w('} // namespace %s' % d.cpp_ns)
    for i in unit.interfaces:
        rpc = not i.options
        w('')
        w('namespace %s {' % unit.prefix)
        if rpc:
            w('// The service interface %s, RPC style: one member per operation, each a call through the' % i.name)
            w('// transport that takes the input and in-out parameters and answers with the result and the')
            w('// in-out and out parameters read back.')
        else:
            w('// The service interface %s: one member per operation, each a call through the transport.' % i.name)
        w('class %s {' % i.name)
        w('public:')
        w('    static const platform::soap::InterfaceDescriptor& interfaceDescriptor();')
        w('    %s(const platform::soap::Registry& registry, platform::soap::Transport& transport,' % i.name)
        w('       platform::soap::ReadOptions options = {})')
        w('        : client_(registry, transport, options) {}')
        for op in i.operations:
            w('    %s %s(%s) const;' % (proxy_result(i, op), op['name'], proxy_params(op)))
        w('')
        w('private:')
        w('    platform::soap::%s client_;' % ('RpcClient' if rpc else 'SoapClient'))
        w('};')
        w('} // namespace %s' % unit.prefix)


# ----------------------------------------------------------------------------- sources

def emit_plain_type_source(d, w):
    w('const platform::soap::TypeDescriptor& %s::staticDescriptor()' % d.cpp)
    w('{')
    w('    static const platform::soap::TypeDescriptor descriptor = [] {')
    w('        using namespace platform::soap;')
    w('        TypeDescriptor t;')
    w('        t.internalName = %s;' % cpp_string(d.internal))
    w('        t.xmlName = %s;' % cpp_string(d.xml))
    w('        t.ns = %s;' % ns_expr(d.ns))
    w('        t.create = []() -> std::unique_ptr<Remotable> { return std::make_unique<%s>(); };' % d.name)
    w('        t.elements.reserve(%d);' % len(d.resolved))
    for el in d.resolved:
        w('        t.elements.push_back(makeElement<ElementKind::%s, &%s::%s>(%s, 0x%x));'
          % (el['kind'], d.name, el['name'], cpp_string(el['name']), el['flags']))
    w('        return t;')
    w('    }();')
    w('    return descriptor;')
    w('}')
    w('')


def emit_type_source(d, w):
    if d.plain:
        return emit_plain_type_source(d, w)
    cls = d.cpp
    w('%s::%s() = default;' % (cls, d.name))
    owns = any(el['kind'] in ('Decimal', 'DateTime', 'Message') or
               (el['kind'] == 'Array' and el['target'].item[0] == 'type') for el in d.resolved)
    if owns or d.base:
        w('%s::~%s() { platform::soap::releaseOwned(*this); }' % (cls, d.name))
    else:
        w('%s::~%s() = default;' % (cls, d.name))
    for el in d.resolved:
        k, n = el['kind'], el['name']
        mark_specified = ('\n    F%s_Specified = true;' % n) if el['flags'] & 0x1 else ''
        if k == 'Message':
            w('%s* %s::%s() const { return F%s.get(); }' % (el['target'].cpp, cls, accessor(el, d), n))
        if k in ('Decimal', 'DateTime', 'Message'):
            w('%s %s::set%s(%s value)\n{\n    F%s.swap(value);%s\n    return value;\n}' % (el['storage'], cls, n, el['storage'], n, mark_specified))
        elif k in ('Int', 'Long', 'Short', 'UnsignedByte', 'Boolean', 'Double', 'Enumeration'):
            w('void %s::set%s(%s value)\n{\n    F%s = value;%s\n}' % (cls, n, param_type(el), n, mark_specified))
        else:
            w('void %s::set%s(%s value)\n{\n    F%s = std::move(value);%s\n}' % (cls, n, el['storage'], n, mark_specified))
    w('')
    w('const platform::soap::TypeDescriptor& %s::staticDescriptor()' % cls)
    w('{')
    w('    static const platform::soap::TypeDescriptor descriptor = [] {')
    w('        using namespace platform::soap;')
    w('        TypeDescriptor t;')
    w('        t.internalName = %s;' % cpp_string(d.internal))
    w('        t.xmlName = %s;' % cpp_string(d.xml))
    w('        t.ns = %s;' % ns_expr(d.ns))
    w('        t.create = []() -> std::unique_ptr<Remotable> { return std::make_unique<%s>(); };' % d.name)
    w('        t.createElement = []() -> std::unique_ptr<Remotable> { return std::make_unique<%s_Element>(); };' % d.name)
    if d.base:
        w('        t.inherit(&%s::staticDescriptor);' % d.base.cpp)
    else:
        w('        t.elements.reserve(%d);' % len(d.resolved))
    for el in d.resolved:
        mark_specified = ', &%s::F%s_Specified' % (d.name, el['name']) if el['flags'] & 0x1 else ''
        w('        t.elements.push_back(makeElement<ElementKind::%s, &%s::F%s%s>(%s, 0x%x));'
          % (el['kind'], d.name, el['name'], mark_specified, cpp_string(el['name']), el['flags']))
        if el['kind'] == 'Message':
            w('        t.elements.back().messageType = &%s::staticDescriptor;' % el['target'].cpp)
        elif el['kind'] == 'Enumeration':
            w('        t.elements.back().enumType = &%s_enumDescriptor;' % el['target'].cpp)
        elif el['kind'] == 'Array':
            w('        t.elements.back().arrayType = &%s_descriptor;' % el['target'].cpp)
            w('        t.elements.back().itemName = %s;' % cpp_string(el['item']))
    w('        return t;')
    w('    }();')
    w('    return descriptor;')
    w('}')
    w('')


def emit_named_source(d, w):
    """The descriptor of a text, stream or enumeration type: its internal name, the XML name it is
    registered under, its namespace and, for an enumeration, its values (and the descriptor's
    accessor by the enumeration's name)."""
    cls = {'text': 'TextTypeDescriptor', 'stream': 'StreamDescriptor', 'enum': 'EnumDescriptor'}[d.kind]
    if d.kind == 'enum':
        w('const platform::soap::EnumDescriptor& %s::descriptorOf(%s)' % (d.cpp_ns, d.name))
    else:
        w('const platform::soap::%s& %s::%s_descriptor()' % (cls, d.cpp_ns, d.name))
    w('{')
    fields = '%s, %s, %s' % (cpp_string(d.internal), cpp_string(d.xml), ns_expr(d.ns))
    if d.kind == 'enum':
        w('    static const platform::soap::EnumDescriptor descriptor{%s, {' % fields)
        for v in d.values:
            w('        %s,' % cpp_string(v))
        w('    }};')
    else:
        w('    static const platform::soap::%s descriptor{%s};' % (cls, fields))
    w('    return descriptor;')
    w('}')
    w('')
    if d.kind == 'enum':
        w('const platform::soap::EnumDescriptor& %s::%s_enumDescriptor()' % (d.cpp_ns, d.name))
        w('{')
        w('    return descriptorOf(%s{});' % d.name)
        w('}')
        w('')


def emit_array_source(d, w):
    kind, target = d.item
    w('const platform::soap::ArrayDescriptor& %s::%s_descriptor()' % (d.cpp_ns, d.name))
    w('{')
    w('    static const platform::soap::ArrayDescriptor descriptor = [] {')
    w('        using namespace platform::soap;')
    w('        ArrayDescriptor a;')
    w('        a.internalName = %s;' % cpp_string(d.internal))
    w('        a.xmlName = %s;' % cpp_string(d.xml))
    w('        a.ns = %s;' % ns_expr(d.ns))
    if kind == 'primitive':
        w('        a.itemKind = ItemKind::%s;' % PRIMITIVE_ITEMS[target][0])
    elif kind == 'enum':
        w('        a.itemKind = ItemKind::Enumeration;')
        w('        a.itemEnum = &%s_enumDescriptor;' % target.cpp)
    else:
        w('        a.itemKind = ItemKind::Message;')
        w('        a.itemType = &%s::staticDescriptor;' % target.cpp)
    w('        a.itemXmlName = %s;' % cpp_string(d.item_xml))
    w('        return a;')
    w('    }();')
    w('    return descriptor;')
    w('}')
    w('')


def module_mask(modules, all_modules):
    return ' | '.join('0x%x' % (1 << list(all_modules).index(m)) for m in modules)


def param_descriptor_lines(p, target_var, indent):
    """Statements that fill a ParamDescriptor (already holding name and kind) with its type."""
    t, out = p['target'], []
    if p['kind'] == 'Message':
        out.append('%s.messageType = &%s::staticDescriptor;' % (target_var, t.cpp))
    elif p['kind'] == 'Enumeration':
        out.append('%s.enumType = &%s_enumDescriptor;' % (target_var, t.cpp))
    elif p['kind'] == 'Array':
        out.append('%s.arrayType = &%s_descriptor;' % (target_var, t.cpp))
    return [indent + line for line in out]


def result_name(i, op):
    return i.result_name or op['name'] + 'Result'


def emit_interface_source(i, all_modules, w):
    cls = '%s::%s' % (i.prefix, i.name)
    rpc = not i.options
    w('const platform::soap::InterfaceDescriptor& %s::interfaceDescriptor()' % cls)
    w('{')
    w('    static const platform::soap::InterfaceDescriptor descriptor = [] {')
    w('        using namespace platform::soap;')
    w('        InterfaceDescriptor d;')
    w('        d.name = %s;' % cpp_string(i.name))
    w('        d.operations.reserve(%d);' % len(i.operations))
    for op in i.operations:
        w('        {')
        w('            OperationDescriptor& op = d.operations.emplace_back();')
        w('            op.name = %s;' % cpp_string(op['name']))
        for p in op['params']:
            w('            op.params.push_back({%s, ElementKind::%s});' % (cpp_string(p['name']), p['kind']))
            for line in param_descriptor_lines(p, 'op.params.back()', '            '):
                w(line)
            if p['direction'] != 'In':
                w('            op.params.back().direction = ParamDirection::%s;' % p['direction'])
        k, t = op['result_kind'], op['result']
        if k is None:
            w('            op.hasResult = false;')
        else:
            rname = cpp_string(result_name(i, op))
            if k == 'Message':
                w('            op.result = {%s, ElementKind::Message, &%s::staticDescriptor};' % (rname, t.cpp))
            elif k == 'Array':
                w('            op.result = {%s, ElementKind::Array, nullptr, nullptr, &%s_descriptor};' % (rname, t.cpp))
            else:
                w('            op.result = {%s, ElementKind::%s};' % (rname, k))
                if t is not None:
                    w('            op.result.textType = &%s_descriptor;' % t.cpp)
        w('        }')
    w('        return d;')
    w('    }();')
    w('    return descriptor;')
    w('}')
    w('')
    for op in i.operations:
        name, k, t = op['name'], op['result_kind'], op['result']
        args = ', '.join(proxy_argument(p) for p in op['params'] if p['direction'] != 'Out')
        w('%s %s::%s(%s) const' % (proxy_result(i, op), cls, name, proxy_params(op)))
        w('{')
        if rpc:
            w('    return client_.call(interfaceDescriptor(), %s, {%s});' % (cpp_string(name), args))
        elif k is None:
            w('    client_.callProcedure(interfaceDescriptor(), %s, {%s});' % (cpp_string(name), args))
        elif k == 'Message':
            w('    std::unique_ptr<platform::soap::Remotable> result = client_.call(interfaceDescriptor(), %s, {%s});'
              % (cpp_string(name), args))
            w('    return std::unique_ptr<%s>(static_cast<%s*>(result.release()));' % (t.cpp, t.cpp))
        elif k == 'Array':
            w('    platform::soap::MessageArrayBase items = client_.callArray(interfaceDescriptor(), %s, {%s});'
              % (cpp_string(name), args))
            w('    platform::soap::MessageArray<%s> result;' % t.item[1].cpp)
            w('    for (std::size_t i = 0; i < items.size(); ++i)')
            w('        result.appendItem(items.takeItem(i));')
            w('    return result;')
        else:
            w('    return client_.callText(interfaceDescriptor(), %s, {%s});' % (cpp_string(name), args))
        w('}')
        w('')
    w('void %s_%s_register(platform::soap::Registry& registry)' % (i.prefix, i.name))
    w('{')
    w('    using namespace platform::soap;')
    base, action = i.action if i.action else (None, '')
    w('    static const InterfaceRow head{%s, %s, %s, %s, %d};' % (ns_row(i.ns), c_string(i.encoding),
                                                               ns_row(base) if base else '{}', c_string(action), i.options))
    if not i.information:
        w('    registerInterfaceRows(registry, %s::interfaceDescriptor(), head, {});' % cls)
        w('}')
        w('')
        return
    w('    static const InvokableRow rows[] = {')
    for op in i.operations:
        rname = result_name(i, op)
        w('        {true, %s, %s, 0x%x, false, {platform::soap::NamespaceRole::Literal, ""}, ""},'
          % (c_string(op['name']), c_string(rname), i.method_flags))
        for p in op['params']:
            if p['reg'] is None:
                continue
            ns, item, flags = p['reg']
            w('        {false, %s, %s, 0x%x, %s, %s, %s},' % (c_string(op['name']), c_string(p['name']), flags,
                                                           'true' if ns else 'false', ns_row(ns) if ns else '{platform::soap::NamespaceRole::Literal, ""}',
                                                           c_string(item or '')))
        if op['result'] is None:
            continue
        if i.result_reg is not None:
            flags, item = i.result_reg
            w('        {false, %s, %s, 0x%x, false, {platform::soap::NamespaceRole::Literal, ""}, %s},'
              % (c_string(op['name']), c_string(rname), flags, c_string(item)))
        else:
            w('        {false, %s, %s, 0x4, true, %s, ""},' % (c_string(op['name']), c_string(rname), ns_row(op['result'].ns)))
    w('    };')
    w('    registerInterfaceRows(registry, %s::interfaceDescriptor(), head, rows);' % cls)
    w('}')
    w('')


def type_rows(unit, all_modules):
    """The registration rows of the file: arrays, enumerations and streams, then each type with the
    item names of its array elements, then the element classes."""
    rows = []
    for d in unit.decls:
        mask = module_mask(d.modules, all_modules)
        ext = '""' if d.internal == d.xml else c_string(d.xml)
        if d.kind == 'array':
            rows.append('{TypeRowKind::Array, %s, %s, %s, %s, nullptr, nullptr, &%s_descriptor}' % (mask, ns_row(d.ns), c_string(d.internal), ext, d.cpp))
        elif d.kind == 'enum':
            rows.append('{TypeRowKind::Enumeration, %s, %s, %s, %s, nullptr, &%s_enumDescriptor}'
                        % (mask, ns_row(d.ns), c_string(d.internal), ext, d.cpp))
        elif d.kind == 'stream':
            rows.append('{TypeRowKind::Stream, %s, %s, %s, %s, nullptr, nullptr, nullptr, &%s_descriptor}' % (mask, ns_row(d.ns), c_string(d.internal), ext, d.cpp))
        elif d.kind == 'text':
            rows.append('{TypeRowKind::Text, %s, %s, %s, %s, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &%s_descriptor}'
                        % (mask, ns_row(d.ns), c_string(d.internal), ext, d.cpp))
    for d in unit.decls:
        if d.kind != 'type':
            continue
        mask = module_mask(d.modules, all_modules)
        rows.append('{TypeRowKind::Class, %s, %s, %s, %s, &%s::staticDescriptor}'
                    % (mask, ns_row(d.ns), c_string(d.internal), c_string(d.xml), d.cpp))
        for el in d.resolved:
            if el['kind'] == 'Array' and el['item']:
                rows.append('{TypeRowKind::ItemName, %s, {platform::soap::NamespaceRole::Literal, ""}, "", "", &%s::staticDescriptor, nullptr, nullptr, nullptr, %s, %s}'
                            % (mask, d.cpp, c_string(el['name']), c_string(el['item'])))
    for d in unit.decls:
        if d.kind != 'type' or not d.element_class:
            continue
        mask = module_mask(d.modules, all_modules)
        rows.append('{TypeRowKind::ElementClass, %s, %s, %s, %s, &%s::staticDescriptor}'
                    % (mask, ns_row(d.ns), c_string(d.internal + '.Element'), c_string(d.xml), d.cpp))
    return rows


def emit_source_head(unit, out, extra, with_deps=True):
    w = out.append
    w('// Generated by services/generator/soapgen.py from %s. Do not edit.' % os.path.basename(unit.path))
    w('#include "%s"' % unit.name('.h'))
    for dep in sorted(unit.source_deps) if with_deps else []:
        w('#include "%s"' % header_name(unit.prefix, dep, '.h'))
    w('')
    for include in extra:
        w('#include "%s"' % include)
    w('')


def emit_source(unit, decls, out):
    emit_source_head(unit, out, ['platform/soap/field_access.h'])
    for d in decls:
        {'type': emit_type_source, 'enum': emit_named_source, 'array': emit_array_source,
         'stream': emit_named_source, 'text': emit_named_source}[d.kind](d, out.append)


def emit_interfaces(unit, all_modules, out):
    emit_source_head(unit, out, ['platform/soap/registration_table.h'])
    for i in unit.interfaces:
        emit_interface_source(i, all_modules, out.append)


def emit_single(unit, all_modules, out):
    """The whole file in one unit."""
    emit_source_head(unit, out, ['platform/soap/field_access.h', 'platform/soap/registration_table.h', 'services/binding_catalog.h'])
    for d in unit.decls:
        {'type': emit_type_source, 'enum': emit_named_source, 'array': emit_array_source,
         'stream': emit_named_source, 'text': emit_named_source}[d.kind](d, out.append)
    for i in unit.interfaces:
        emit_interface_source(i, all_modules, out.append)
    emit_registration_body(unit, all_modules, all_modules, out)


def emit_registration(unit, all_modules, routines, out):
    emit_source_head(unit, out, ['platform/soap/registration_table.h', 'services/binding_catalog.h'], with_deps=False)
    emit_registration_body(unit, all_modules, routines, out)


def emit_registration_body(unit, all_modules, routines, out):
    w = out.append
    w('void %s_registerTypes(platform::soap::Registry& registry, unsigned module)' % unit.name(''))
    w('{')
    w('    using namespace platform::soap;')
    rows = type_rows(unit, all_modules)
    if rows:
        w('    static const TypeRow rows[] = {')
        for r in rows:
            w('        %s,' % r)
        w('    };')
        w('    registerTypeRows(registry, module, rows);')
    else:
        w('    (void)registry;')
        w('    (void)module;')
    w('}')
    w('')
    w('void %s_catalog(services::BindingCatalog& c)' % unit.name(''))
    w('{')
    w('    using namespace platform::soap;')
    if not unit.decls and not unit.interfaces:
        w('    (void)c;')
    else:
        w('    static const char* const routines[] = {%s};' % ', '.join(c_string(r) for r in routines.values()))
        w('    auto modules = [](unsigned mask) {')
        w('        std::vector<QString> names;')
        w('        for (unsigned i = 0; i < %du; ++i)' % len(routines))
        w('            if (mask & (1u << i))')
        w('                names.push_back(QString::fromLatin1(routines[i]));')
        w('        return names;')
        w('    };')
    for d in unit.decls:
        mods = 'modules(%s)' % module_mask(d.modules, all_modules)
        if d.kind == 'type':
            w('    c.types.push_back({&%s::staticDescriptor(), %s});' % (d.cpp, mods))
        elif d.kind == 'enum':
            w('    c.enumerations.push_back({&%s_enumDescriptor(), %s});' % (d.cpp, mods))
        elif d.kind == 'array':
            w('    c.arrays.push_back({&%s_descriptor(), %s});' % (d.cpp, mods))
        elif d.kind == 'text':
            w('    c.textTypes.push_back({&%s_descriptor(), %s});' % (d.cpp, mods))
        else:
            w('    c.streams.push_back({&%s_descriptor(), %s});' % (d.cpp, mods))
    for i in unit.interfaces:
        mods = 'modules(%s)' % module_mask(i.modules, all_modules)
        w('    c.interfaces.push_back({&%s::%s::interfaceDescriptor(), %s});' % (i.prefix, i.name, mods))
    w('}')


def emit_modules_header(prefix, routines, out):
    w = out.append
    w('// Generated by services/generator/soapgen.py. Do not edit.')
    w('#pragma once')
    w('#include "services/binding_catalog.h"')
    w('')
    w('namespace platform::soap {')
    w('class Registry;')
    w('} // namespace platform::soap')
    w('')
    w('namespace services {')
    w('')
    for routine in routines.values():
        w('void register%s(platform::soap::Registry& registry);' % routine)
    w('')
    for routine in routines.values():
        w('void finalize%s(platform::soap::Registry& registry);' % routine)
    w('')
    w('// Every declared type and interface with the modules that carry it, in declaration order.')
    w('const BindingCatalog& %sCatalog();' % prefix)
    w('')
    w('} // namespace services')


def emit_modules_source(prefix, units, model, routines, out):
    w = out.append
    w('// Generated by services/generator/soapgen.py. Do not edit.')
    w('#include "%s_modules.h"' % prefix)
    w('')
    w('#include "platform/soap/registry.h"')
    w('')
    units = [u for u in units if not u.empty]
    for u in units:
        w('void %s_registerTypes(platform::soap::Registry& registry, unsigned module);' % u.name(''))
        w('void %s_catalog(services::BindingCatalog& catalog);' % u.name(''))
    for i in model.interfaces:
        w('void %s_%s_register(platform::soap::Registry& registry);' % (i.prefix, i.name))
    w('')
    w('namespace services {')
    for index, (module, routine) in enumerate(routines.items()):
        w('')
        w('void register%s(platform::soap::Registry& registry)' % routine)
        w('{')
        w('    if (!registry.enterModuleRegistration(QStringLiteral("%s")))' % routine)
        w('        return;')
        for i in model.interfaces:
            if module in i.modules:
                w('    %s_%s_register(registry);' % (i.prefix, i.name))
        for u in units:
            if any(module in d.modules for d in u.decls):
                w('    %s_registerTypes(registry, 0x%x);' % (u.name(''), 1 << index))
        w('}')
        w('')
        w('void finalize%s(platform::soap::Registry& registry)' % routine)
        w('{')
        w('    registry.finalizeModule(QStringLiteral("%s"));' % routine)
        w('}')
    w('')
    w('const BindingCatalog& %sCatalog()' % prefix)
    w('{')
    w('    static const BindingCatalog catalog = [] {')
    w('        BindingCatalog c;')
    for u in units:
        w('        %s_catalog(c);' % u.name(''))
    w('        return c;')
    w('    }();')
    w('    return catalog;')
    w('}')
    w('')
    w('} // namespace services')


def write_if_changed(path, lines):
    text = '\n'.join(lines) + '\n'
    if os.path.exists(path):
        with open(path, encoding='utf-8') as f:
            if f.read() == text:
                return
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--output', required=True)
    parser.add_argument('--prefix', default='cargo', help='C++ namespace and file prefix of the generated code')
    parser.add_argument('--module', action='append', default=[],
                        help='Short=Routine, in the library\'s module order (default: the four platform modules)')
    parser.add_argument('--list-outputs', action='store_true', help='print the files that would be generated')
    parser.add_argument('files', nargs='+')
    args = parser.parse_args()
    modules = dict(m.split('=', 1) for m in args.module) or {
        'Cargas': 'WSCargas', 'NFe': 'WSNFe', 'CTe': 'WSCTe', 'MDFe': 'WSMDFe'}
    try:
        model = Model(args.files, args.prefix, modules)
        units = [Unit(model, path, args.prefix) for path in args.files]
        if args.list_outputs:
            names = []
            for u in units:
                names += [u.name('_fwd.h'), u.name('.h')] + u.source_names()
            names += ['%s_types.h' % args.prefix, '%s_modules.h' % args.prefix, '%s_modules.cpp' % args.prefix]
            print(';'.join(os.path.join(args.output, n) for n in names))
            return 0
        os.makedirs(args.output, exist_ok=True)
        umbrella = ['// Generated by services/generator/soapgen.py. Do not edit.', '#pragma once']
        for u in units:
            for suffix, emit in (('_fwd.h', emit_fwd_header), ('.h', emit_header)):
                lines = []
                emit(u, lines)
                write_if_changed(os.path.join(args.output, u.name(suffix)), lines)
            umbrella.append('#include "%s"' % u.name('.h'))
            if u.empty:
                continue
            if u.single:
                lines = []
                emit_single(u, modules, lines)
                write_if_changed(os.path.join(args.output, u.name('.cpp')), lines)
                continue
            for index, decls in enumerate(u.parts()):
                lines = []
                emit_source(u, decls, lines)
                write_if_changed(os.path.join(args.output, u.source_name(index)), lines)
            if u.interfaces:
                lines = []
                emit_interfaces(u, modules, lines)
                write_if_changed(os.path.join(args.output, u.name('_interfaces.cpp')), lines)
            lines = []
            emit_registration(u, modules, modules, lines)
            write_if_changed(os.path.join(args.output, u.name('_registration.cpp')), lines)
        write_if_changed(os.path.join(args.output, '%s_types.h' % args.prefix), umbrella)
        lines = []
        emit_modules_header(args.prefix, modules, lines)
        write_if_changed(os.path.join(args.output, '%s_modules.h' % args.prefix), lines)
        lines = []
        emit_modules_source(args.prefix, units, model, modules, lines)
        write_if_changed(os.path.join(args.output, '%s_modules.cpp' % args.prefix), lines)
        with open(os.path.join(args.output, '%s.stamp' % args.prefix), 'w') as f:
            f.write('generated\n')
    except DefinitionError as e:
        print('soapgen: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
