#!/usr/bin/env python3
"""Turns the declarative binding files (*.soap) into C++ message types, descriptors and the
registration code of each binding module.

File format (one file per namespace family; lines starting with '#' are comments):

    namespace Dominio.ObjetosDeValor.Embarcador.Carga      (a data-contract CLR namespace)
    namespace @serialization-arrays                        (the serialization arrays namespace)

    type ModeloVeicular ; modules Cargas NFe CTe MDFe
    | CodigoIntegracao | string | optional, nillable | |
    | DivisaoCapacidade | ArrayOfDivisaoCapacidadeModeloVeicular of DivisaoCapacidadeModeloVeicular | optional, nillable | DivisaoCapacidadeModeloVeicular |
    | TipoModeloVeicular | enumeration TipoModeloVeicularCarga | optional | |

    array ArrayOfModeloVeicular of ModeloVeicular ; modules Cargas NFe CTe MDFe

    enum TipoContaBanco ; modules Cargas NFe CTe MDFe
        "Nenhum", "Corrente", "Poupança", "Salario"

A type reference is a name, optionally followed by its namespace in parentheses: `Pessoa
(Dominio.ObjetosDeValor.Embarcador.Pessoas)`. Unqualified names resolve in the current namespace
first, then anywhere if unique. Rows keep the order of the tables: it is the wire order.
"""
import argparse
import os
import re
import sys

PRIMITIVES = {
    'string': ('String', 'QString'),
    'int': ('Int', 'qint32'),
    'long': ('Long', 'qint64'),
    'boolean': ('Boolean', 'bool'),
    'double': ('Double', 'double'),
    'decimal': ('Decimal', 'std::unique_ptr<platform::soap::XSDecimal>'),
    'dateTime': ('DateTime', 'std::unique_ptr<platform::soap::XSDateTime>'),
    'anyType': ('AnyType', 'platform::soap::AnyValue'),
}
FLAGS = {'optional': 0x1, 'optional, nillable': 0x5, 'nillable': 0x4, 'required': 0x0}
MODULES = {'Cargas': 'WSCargas', 'NFe': 'WSNFe', 'CTe': 'WSCTe', 'MDFe': 'WSMDFe'}
SERIALIZATION = '@serialization-arrays'
CPP_KEYWORDS = set('''alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false float for friend goto if
inline int long mutable namespace new noexcept not not_eq nullptr operator or or_eq private protected public
register reinterpret_cast requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq emit signals slots foreach forever'''.split())


class DefinitionError(Exception):
    pass


class Decl:
    def __init__(self, kind, name, ns, modules, where):
        self.kind, self.name, self.ns, self.modules, self.where = kind, name, ns, modules, where
        self.elements = []      # types: (name, type_text, flags, item, where)
        self.values = []        # enums
        self.item_ref = None    # arrays: item reference text

    @property
    def key(self):
        return (self.ns, self.name)

    @property
    def cpp_ns(self):
        return 'cargo::' + ('Serialization_Arrays' if self.ns == SERIALIZATION else self.ns.replace('.', '_'))

    @property
    def cpp(self):
        return self.cpp_ns + '::' + self.name

    @property
    def internal(self):
        return ('Serialization.Arrays' if self.ns == SERIALIZATION else self.ns) + '.' + self.name

    def ns_expr(self):
        if self.ns == SERIALIZATION:
            return 'platform::soap::NamespaceRef::serializationArrays()'
        return 'platform::soap::NamespaceRef::dataContract(QStringLiteral("%s"))' % self.ns


def split_ref(text):
    text = text.replace('`', '').strip()
    m = re.fullmatch(r'([A-Za-z_][\w]*)\s*(?:\(([\w.]+)\))?', text)
    if not m:
        raise DefinitionError('bad type reference "%s"' % text)
    return m.group(1), m.group(2)


def parse_header(rest, where):
    parts = rest.split(';')
    head = parts[0].strip()
    modules = []
    for p in parts[1:]:
        p = p.strip()
        if p.startswith('modules '):
            modules = p.split()[1:]
    for m in modules:
        if m not in MODULES:
            raise DefinitionError('%s: unknown module %s' % (where, m))
    if not modules:
        raise DefinitionError('%s: no modules given' % where)
    return head, modules


def parse_file(path, decls):
    ns = None
    current = None
    with open(path, encoding='utf-8') as f:
        for number, raw in enumerate(f, 1):
            where = '%s:%d' % (os.path.basename(path), number)
            line = raw.rstrip('\n')
            stripped = line.strip()
            if not stripped or stripped.startswith('#'):
                continue
            if stripped.startswith('namespace '):
                ns = stripped.split(None, 1)[1].strip()
                current = None
                continue
            if stripped.startswith('|'):
                if not current or current.kind != 'type':
                    raise DefinitionError('%s: table row outside a type' % where)
                cells = [c.strip() for c in stripped.strip('|').split('|')]
                if len(cells) != 4:
                    raise DefinitionError('%s: a row has four cells: element | type | flags | item name' % where)
                name, type_text, flag_text, item = (c.replace('`', '').strip() for c in cells)
                if name in ('Element', '---') or set(name) <= {'-'}:
                    continue
                if flag_text not in FLAGS:
                    raise DefinitionError('%s: unknown flags "%s"' % (where, flag_text))
                current.elements.append((name, type_text, FLAGS[flag_text], item, where))
                continue
            if line[:1].isspace() and current and current.kind == 'enum':
                current.values.extend(re.findall(r'"([^"]*)"', stripped))
                continue
            word, _, rest = stripped.partition(' ')
            if ns is None:
                raise DefinitionError('%s: declaration before any namespace' % where)
            if word == 'type':
                head, modules = parse_header(rest, where)
                current = Decl('type', head, ns, modules, where)
            elif word == 'enum':
                head, modules = parse_header(rest, where)
                current = Decl('enum', head, ns, modules, where)
            elif word == 'array':
                head, modules = parse_header(rest, where)
                m = re.fullmatch(r'(\w+)\s+of\s+(.+)', head)
                if not m:
                    raise DefinitionError('%s: array ArrayOfX of X' % where)
                current = Decl('array', m.group(1), ns, modules, where)
                current.item_ref = m.group(2).strip()
            else:
                raise DefinitionError('%s: cannot read "%s"' % (where, stripped))
            if current.key in decls:
                raise DefinitionError('%s: %s is already declared in %s' % (where, current.name, ns))
            current.source = path
            decls[current.key] = current
            decls[('#order', len(decls))] = current


class Model:
    def __init__(self, files):
        raw = {}
        for path in files:
            parse_file(path, raw)
        self.order = [v for k, v in sorted(((k, v) for k, v in raw.items() if k[0] == '#order'), key=lambda kv: kv[0][1])]
        self.by_key = {d.key: d for d in self.order}
        self.resolve()

    def find(self, name, ns, here, kinds):
        if ns:
            d = self.by_key.get((ns, name))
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
                    if ref in ('string', 'int', 'anyType'):
                        d.item = ('primitive', ref)
                        d.item_xml = ref
                    else:
                        name, ns = split_ref(ref)
                        target = self.find(name, ns, d.ns, ('type', 'enum'))
                        d.item = (target.kind, target)
                        d.item_xml = target.name
                        if target.ns != d.ns:
                            raise DefinitionError('array %s lies in its item type\'s namespace %s' % (d.name, target.ns))
                    if d.name != 'ArrayOf' + d.item_xml:
                        raise DefinitionError('array %s of %s: the name is ArrayOf + the item\'s XML name' % (d.name, d.item_xml))
                elif d.kind == 'enum':
                    if not d.values:
                        raise DefinitionError('enumeration %s has no values' % d.name)
                    if len(set(d.values)) != len(d.values):
                        raise DefinitionError('enumeration %s repeats a value' % d.name)
                elif d.kind == 'type':
                    d.resolved = []
                    names = set()
                    for (name, type_text, flags, item, where) in d.elements:
                        if name in names:
                            raise DefinitionError('%s: element %s repeated' % (where, name))
                        names.add(name)
                        d.resolved.append(self.resolve_element(d, name, type_text, flags, item, where))
            except DefinitionError as e:
                raise DefinitionError('%s: %s' % (d.where, e))

    def resolve_element(self, owner, name, type_text, flags, item, where):
        text = type_text.replace('`', '').strip()
        el = {'name': name, 'flags': flags, 'item': item, 'where': where}
        if text in PRIMITIVES:
            el['kind'], el['storage'] = PRIMITIVES[text]
            el['target'] = None
        elif text.startswith('enumeration '):
            n, ns = split_ref(text[len('enumeration '):])
            target = self.find(n, ns, owner.ns, ('enum',))
            el.update(kind='Enumeration', target=target, storage=target.cpp)
        elif text.startswith('ArrayOf'):
            head = re.split(r'\s+of\s+', text, maxsplit=1)
            n, ns = split_ref(head[0])
            target = self.find(n, ns, owner.ns, ('array',))
            el.update(kind='Array', target=target, storage=array_storage(target))
            if not item:
                raise DefinitionError('%s: array element %s needs its item name' % (where, name))
            if len(head) == 2 and split_ref(head[1])[0] not in (target.item_xml,):
                raise DefinitionError('%s: %s is an array of %s' % (where, target.name, target.item_xml))
            if not flags & 0x1 and owner.name:
                pass
        else:
            n, ns = split_ref(text)
            target = self.find(n, ns, owner.ns, ('type',))
            el.update(kind='Message', target=target, storage='std::unique_ptr<%s>' % target.cpp)
        if el['kind'] != 'Array' and item:
            raise DefinitionError('%s: only array elements have an item name' % where)
        return el


def array_storage(a):
    kind, target = a.item
    if kind == 'primitive':
        return {'string': 'platform::soap::StringArray', 'int': 'platform::soap::IntArray',
                'anyType': 'platform::soap::AnyArray'}[target]
    if kind == 'enum':
        return 'platform::soap::EnumArray<%s>' % target.cpp
    return 'platform::soap::MessageArray<%s>' % target.cpp


def cpp_string(text):
    return 'QStringLiteral("%s")' % text.replace('\\', '\\\\').replace('"', '\\"')


def enum_identifier(value):
    ident = re.sub(r'\W', '_', value)
    if ident[:1].isdigit():
        ident = '_' + ident
    if ident in CPP_KEYWORDS:
        ident += '_'
    return ident


def accessor(el, owner):
    return ('get' + el['name']) if el['name'] == owner.name else el['name']


# ----------------------------------------------------------------------------- header

def param_type(el):
    k = el['kind']
    if k in ('Int', 'Long', 'Boolean', 'Double'):
        return el['storage']
    if k == 'Enumeration':
        return el['target'].cpp
    if k in ('Decimal', 'DateTime', 'Message'):
        return el['storage']
    return el['storage']


def getter_decl(el, owner):
    k, name = el['kind'], accessor(el, owner)
    if k in ('Int', 'Long', 'Boolean', 'Double'):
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
    if k in ('Int', 'Long', 'Boolean', 'Double', 'Enumeration'):
        return 'void set%s(%s value);' % (el['name'], param_type(el))
    return 'void set%s(%s value);' % (el['name'], el['storage'])


def emit_header(model, out):
    w = out.append
    w('// Generated by services/generator/soapgen.py from the binding files in services/cargo. Do not edit.')
    w('#pragma once')
    w('#include "platform/soap/descriptor.h"')
    w('#include "platform/soap/remotable.h"')
    w('#include "platform/soap/xs_values.h"')
    w('')
    w('#include <QString>')
    w('#include <memory>')
    w('')
    namespaces = []
    for d in model.order:
        if d.cpp_ns not in namespaces:
            namespaces.append(d.cpp_ns)
    # Enumerations and forward declarations first: every type may point to any other.
    for ns in namespaces:
        w('namespace %s {' % ns)
        for d in model.order:
            if d.cpp_ns != ns:
                continue
            if d.kind == 'type':
                w('class %s;' % d.name)
            elif d.kind == 'enum':
                idents = [enum_identifier(v) for v in d.values]
                if len(set(idents)) != len(idents):
                    raise DefinitionError('%s: values of %s collide as identifiers' % (d.where, d.name))
                w('enum class %s : int { %s };' % (d.name, ', '.join(idents)))
                w('const platform::soap::EnumDescriptor& descriptorOf(%s);' % d.name)
        w('} // namespace %s' % ns)
    w('')
    for ns in namespaces:
        w('namespace %s {' % ns)
        for d in model.order:
            if d.cpp_ns == ns and d.kind == 'array':
                w('using %s = %s;' % (d.name, array_storage(d)))
                w('const platform::soap::ArrayDescriptor& %s_descriptor();' % d.name)
        w('} // namespace %s' % ns)
    w('')
    for d in model.order:
        if d.kind != 'type':
            continue
        w('namespace %s {' % d.cpp_ns)
        w('class %s : public platform::soap::Remotable {' % d.name)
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
            init = '{}'
            w('    %s F%s%s;' % (el['storage'], el['name'], init))
            if el['flags'] & 0x1:
                w('    bool F%s_Specified = false;' % el['name'])
        w('};')
        w('')
        w('// The global element of the same name: behaves exactly as its type.')
        w('class %s_Element final : public %s {};' % (d.name, d.name))
        w('} // namespace %s' % d.cpp_ns)
        w('')


# ----------------------------------------------------------------------------- sources

def emit_type_source(d, w):
    cls = d.cpp
    w('%s::%s() = default;' % (cls, d.name))
    owns = any(el['kind'] in ('Decimal', 'DateTime', 'Message') or
               (el['kind'] == 'Array' and el['target'].item[0] == 'type') for el in d.resolved)
    if owns:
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
        elif k in ('Int', 'Long', 'Boolean', 'Double', 'Enumeration'):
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
    w('        t.xmlName = %s;' % cpp_string(d.name))
    w('        t.ns = %s;' % d.ns_expr())
    w('        t.create = []() -> std::unique_ptr<Remotable> { return std::make_unique<%s>(); };' % d.name)
    w('        t.elements.reserve(%d);' % len(d.resolved))
    for el in d.resolved:
        mark_specified = ', &%s::F%s_Specified' % (d.name, el['name']) if el['flags'] & 0x1 else ''
        w('        t.elements.push_back(makeElement<ElementKind::%s, &%s::F%s%s>(%s, 0x%x));'
          % (el['kind'], d.name, el['name'], mark_specified, cpp_string(el['name']), el['flags']))
        if el['kind'] == 'Message':
            w('        t.elements.back().messageType = &%s::staticDescriptor;' % el['target'].cpp)
        elif el['kind'] == 'Enumeration':
            w('        t.elements.back().enumType = [] () -> const EnumDescriptor& { return descriptorOf(%s{}); };' % el['target'].cpp)
        elif el['kind'] == 'Array':
            w('        t.elements.back().arrayType = &%s_descriptor;' % el['target'].cpp)
            w('        t.elements.back().itemName = %s;' % cpp_string(el['item']))
    w('        return t;')
    w('    }();')
    w('    return descriptor;')
    w('}')
    w('')


def emit_enum_source(d, w):
    w('const platform::soap::EnumDescriptor& %s::descriptorOf(%s)' % (d.cpp_ns, d.name))
    w('{')
    w('    static const platform::soap::EnumDescriptor descriptor{%s, %s, %s, {' % (
        cpp_string(d.internal), cpp_string(d.name), d.ns_expr()))
    for v in d.values:
        w('        %s,' % cpp_string(v))
    w('    }};')
    w('    return descriptor;')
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
    w('        a.xmlName = %s;' % cpp_string(d.name))
    w('        a.ns = %s;' % d.ns_expr())
    if kind == 'primitive':
        w('        a.itemKind = ItemKind::%s;' % {'string': 'String', 'int': 'Int', 'anyType': 'AnyType'}[target])
    elif kind == 'enum':
        w('        a.itemKind = ItemKind::Enumeration;')
        w('        a.itemEnum = [] () -> const EnumDescriptor& { return descriptorOf(%s{}); };' % target.cpp)
    else:
        w('        a.itemKind = ItemKind::Message;')
        w('        a.itemType = &%s::staticDescriptor;' % target.cpp)
    w('        a.itemXmlName = %s;' % cpp_string(d.item_xml))
    w('        return a;')
    w('    }();')
    w('    return descriptor;')
    w('}')
    w('')


def emit_source(model, path, out):
    w = out.append
    w('// Generated by services/generator/soapgen.py from %s. Do not edit.' % os.path.basename(path))
    w('#include "cargo_types.h"')
    w('')
    w('#include "platform/soap/field_access.h"')
    w('')
    for d in model.order:
        if d.source != path:
            continue
        {'type': emit_type_source, 'enum': emit_enum_source, 'array': emit_array_source}[d.kind](d, w)


def emit_registration(model, out):
    w = out.append
    w('// Generated by services/generator/soapgen.py. Do not edit.')
    w('#include "services/cargo_registration.h"')
    w('')
    w('#include "cargo_types.h"')
    w('#include "platform/soap/registry.h"')
    w('')
    w('namespace services {')
    for module, routine in MODULES.items():
        decls = [d for d in model.order if module in d.modules]
        w('')
        w('void register%s(platform::soap::Registry& registry)' % routine)
        w('{')
        w('    if (!registry.enterModuleRegistration(QStringLiteral("%s")))' % routine)
        w('        return;')
        w('    using namespace platform::soap;')
        w('    RemotableTypeRegistry& types = registry.types();')
        for d in decls:
            if d.kind == 'array':
                w('    types.registerXSInfo(%s_descriptor(), %s, %s, %s);' % (d.cpp, d.ns_expr(), cpp_string(d.internal), cpp_string(d.name)))
            elif d.kind == 'enum':
                w('    types.registerXSInfo(descriptorOf(%s{}), %s, %s, %s);' % (d.cpp, d.ns_expr(), cpp_string(d.internal), cpp_string(d.name)))
        for d in decls:
            if d.kind != 'type':
                continue
            w('    types.registerXSClass(%s::staticDescriptor(), %s, %s, %s, %s::staticDescriptor().create, false);'
              % (d.cpp, d.ns_expr(), cpp_string(d.internal), cpp_string(d.name), d.cpp))
            for el in d.resolved:
                if el['kind'] == 'Array':
                    w('    types.registerExternalPropName(%s::staticDescriptor(), %s, %s);'
                      % (d.cpp, cpp_string(el['name']), cpp_string('[ArrayItemName="%s"]' % el['item'])))
        for d in decls:
            if d.kind != 'type':
                continue
            w('    types.registerXSClass(%s::staticDescriptor(), %s, %s, %s,' % (d.cpp, d.ns_expr(), cpp_string(d.internal + '.Element'), cpp_string(d.name)))
            w('                          []() -> std::unique_ptr<Remotable> { return std::make_unique<%s_Element>(); }, true);' % d.cpp)
        w('}')
        w('')
        w('void finalize%s(platform::soap::Registry& registry)' % routine)
        w('{')
        w('    registry.finalizeModule(QStringLiteral("%s"));' % routine)
        w('}')
    w('')
    w('const BindingCatalog& cargoCatalog()')
    w('{')
    w('    static const BindingCatalog catalog = [] {')
    w('        BindingCatalog c;')
    for d in model.order:
        mods = ', '.join(cpp_string(MODULES[m]) for m in d.modules)
        if d.kind == 'type':
            w('        c.types.push_back({&%s::staticDescriptor(), {%s}});' % (d.cpp, mods))
        elif d.kind == 'enum':
            w('        c.enumerations.push_back({&descriptorOf(%s{}), {%s}});' % (d.cpp, mods))
        else:
            w('        c.arrays.push_back({&%s_descriptor(), {%s}});' % (d.cpp, mods))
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
    parser.add_argument('files', nargs='+')
    args = parser.parse_args()
    try:
        model = Model(args.files)
        os.makedirs(args.output, exist_ok=True)
        header = []
        emit_header(model, header)
        write_if_changed(os.path.join(args.output, 'cargo_types.h'), header)
        for path in args.files:
            src = []
            emit_source(model, path, src)
            name = 'cargo_' + os.path.splitext(os.path.basename(path))[0] + '.cpp'
            write_if_changed(os.path.join(args.output, name), src)
        reg = []
        emit_registration(model, reg)
        write_if_changed(os.path.join(args.output, 'cargo_registration.cpp'), reg)
    except DefinitionError as e:
        print('soapgen: %s' % e, file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
