"""The declaration format's rules that no binding uses yet: an enumeration or a byte stream
registered under an XML name of its own, and groups of operations that take themselves in."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soapgen  # noqa: E402

MODULES = {'M': 'Modulo'}


def model_of(text):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, 'sample.soap')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        model = soapgen.Model([path], 'sample', MODULES)
        units = [soapgen.Unit(model, path, 'sample')]
        sources = []
        for unit in units:
            if unit.single:
                soapgen.emit_single(unit, MODULES, sources)
            else:
                for decls in unit.parts():
                    soapgen.emit_source(unit, decls, sources)
                soapgen.emit_registration(unit, MODULES, MODULES, sources)
        return '\n'.join(sources)


class XmlNames(unittest.TestCase):
    def test_an_enumeration_and_a_stream_carry_their_xml_name_in_the_descriptor(self):
        source = model_of('namespace urn:amostras\n\n'
                          'enum Cor ; xml CorDaLinha ; modules M\n    "Azul", "Verde"\n\n'
                          'stream Corpo ; xml CorpoDeBytes ; modules M\n\n'
                          'text Resultado ; xml ResultadoDeTexto ; modules M\n')
        lines = source.splitlines()
        ns = 'platform::soap::NamespaceRef::literal(QStringLiteral("urn:amostras"))'
        self.assertIn('    static const platform::soap::EnumDescriptor descriptor{QStringLiteral("urn:amostras.Cor"), '
                      'QStringLiteral("CorDaLinha"), %s, {' % ns, lines)
        self.assertIn('    static const platform::soap::StreamDescriptor descriptor{QStringLiteral("urn:amostras.Corpo"), '
                      'QStringLiteral("CorpoDeBytes"), %s};' % ns, lines)
        self.assertIn('    static const platform::soap::TextTypeDescriptor descriptor{QStringLiteral("urn:amostras.Resultado"), '
                      'QStringLiteral("ResultadoDeTexto"), %s};' % ns, lines)


class OperationGroups(unittest.TestCase):
    INTERFACE = ('interface IServico ; modules M\n    namespace urn:servico\n    encoding "utf-8"\n'
                 '    action "urn:servico#%operationName%"\n    options none\n    information none\n'
                 '    operations A\n')

    def refusal(self, groups):
        with self.assertRaises(soapgen.DefinitionError) as refused:
            model_of('namespace urn:amostras\n\n' + groups + '\n' + self.INTERFACE)
        return str(refused.exception)

    def test_a_group_that_takes_itself_in_is_refused_by_name(self):
        message = self.refusal('operations A\n    operations A\n| 1 | "Um" |  | string |\n')
        self.assertTrue(message.endswith('operations A take themselves in (A -> A)'), message)

    def test_a_cycle_through_two_groups_is_refused_by_name(self):
        message = self.refusal('operations A\n    operations B\n| 1 | "Um" |  | string |\n\n'
                               'operations B\n    operations A\n| 2 | "Dois" |  | string |\n')
        self.assertTrue(message.endswith('operations A take themselves in (A -> B -> A)'), message)

    def test_a_cycle_among_groups_no_interface_takes_in_is_refused(self):
        groups = ('operations C\n| 3 | "Tres" |  | string |\n\n'
                  'operations D\n    operations E\n| 4 | "Quatro" |  | string |\n\n'
                  'operations E\n    operations D\n| 5 | "Cinco" |  | string |\n\n'
                  'operations A\n    operations C\n| 1 | "Um" |  | string |\n')
        message = self.refusal(groups)
        self.assertTrue(message.endswith('operations D take themselves in (D -> E -> D)'), message)

    def test_the_generator_exits_with_the_message_of_a_cycle_no_interface_uses(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, 'sample.soap')
            with open(path, 'w', encoding='utf-8') as f:
                f.write('namespace urn:amostras\n\noperations Solta\n    operations Solta\n| 1 | "Um" |  | string |\n')
            run = subprocess.run([sys.executable, soapgen.__file__, '--prefix', 'sample', '--output',
                                  os.path.join(folder, 'out'), '--module', 'M=Modulo', path],
                                 capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertTrue(run.stderr.strip().endswith('operations Solta take themselves in (Solta -> Solta)'), run.stderr)
        self.assertEqual(run.stdout, '')

    def test_a_group_taken_in_twice_side_by_side_is_no_cycle(self):
        # No cycle, but the group's operations would stand twice in the interface: a repetition.
        message = self.refusal('operations B\n| 2 | "Dois" |  | string |\n\n'
                               'operations A\n    operations B\n    operations B\n| 1 | "Um" |  | string |\n')
        self.assertTrue(message.endswith('operations B taken in twice (A -> B; A -> B)'), message)
        self.assertNotIn('take themselves in', message)

    def test_a_diamond_is_no_cycle_but_a_repetition_named_by_both_ways(self):
        # A takes in B and C, both take in D.
        message = self.refusal('operations D\n| 4 | "Quatro" |  | string |\n\n'
                               'operations B\n    operations D\n| 2 | "Dois" |  | string |\n\n'
                               'operations C\n    operations D\n| 3 | "Tres" |  | string |\n\n'
                               'operations A\n    operations B\n    operations C\n| 1 | "Um" |  | string |\n')
        self.assertTrue(message.endswith('operations D taken in twice (A -> B -> D; A -> C -> D)'), message)

    def test_one_group_taken_in_by_two_groups_of_two_interfaces_is_fine(self):
        groups = ('operations D\n| 4 | "Quatro" |  | string |\n\n'
                  'operations B\n    operations D\n| 2 | "Dois" |  | string |\n\n'
                  'operations A\n    operations B\n| 1 | "Um" |  | string |\n\n')
        other = self.INTERFACE.replace('IServico', 'IOutro').replace('operations A', 'operations D')
        source = model_of('namespace urn:amostras\n\n' + groups + self.INTERFACE + '\n' + other)
        for text in ('"Um"', '"Dois"', '"Quatro"'):
            self.assertIn(text, source)
        self.assertEqual(source.count('QStringLiteral("Quatro")'), source.count('QStringLiteral("Um")') * 2, source)


if __name__ == '__main__':
    unittest.main()
