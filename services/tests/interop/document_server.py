"""An independent document/literal peer for the interop tests: the trip-monitoring request
service's "ReprogramaSMP", served by Spyne from classes written after the service's message
types. The request is three levels deep (the rescheduling, its stops, their documents with their
own documents) and its stops inherit most of their elements; the answer inherits elements from two
base types, one of them in another namespace. The answer reports, in its success messages, every
value the request carried, so the tests see what arrived.

Usage: document_server.py PORT (serves on 127.0.0.1 until stopped)."""

import sys
from wsgiref.simple_server import make_server, WSGIRequestHandler

from spyne import (Application, Array, Boolean, ComplexModel, DateTime, Decimal, Integer16, Integer32,
                   Integer64, ServiceBase, Unicode, UnsignedInteger8, rpc)
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication

CONTRACT = "http://schemas.datacontract.org/2004/07/"
MODELO = CONTRACT + "ApisulLog.Integracao.Modelo"
RETORNO_BASE = CONTRACT + "ApisulLog.Modelo.Retorno"
RETORNO = CONTRACT + "ApisulLog.Integracao.Modelo.Retorno"
SERVICE = "http://tempuri.org/"


class BaseModeloIntegracao(ComplexModel):
    __namespace__ = MODELO


class SMPPontoDocumentoSMPModeloIntegracao(BaseModeloIntegracao):
    __namespace__ = MODELO
    _type_info = [
        ("Documento", Unicode),
        ("IdTipoDocumentoSMP", UnsignedInteger8),
    ]


# The list of documents inside a document refers to the type itself. Spyne's array keeps its own
# copy of the item class, so that copy is completed too.
def _complete_documents():
    documents = SMPPontoDocumentoSMPModeloIntegracao
    array = Array(documents)
    item = list(array._type_info.values())[0]
    for cls in {documents, item}:
        cls._type_info["ListDocumentoSMP"] = array
        cls._type_info["Valor"] = Decimal


_complete_documents()


class SMPPontoModeloIntegracao(BaseModeloIntegracao):
    __namespace__ = MODELO
    _type_info = [
        ("Apelido", Unicode),
        ("Cidade", Unicode),
        ("Documentos", Array(SMPPontoDocumentoSMPModeloIntegracao)),
        ("IdSMPPonto", Integer64),
        ("IdTipoPontoSMP", UnsignedInteger8),
        ("JanelaInicial", DateTime),
        ("Raio", Integer32),
    ]


class SMPPontoReprogramacaoModeloIntegracao(SMPPontoModeloIntegracao):
    __namespace__ = MODELO
    _type_info = [("StatusPonto", Integer32)]


class ReprogramaSMPModeloIntegracao(BaseModeloIntegracao):
    __namespace__ = MODELO
    _type_info = [
        ("AnoSMP", Integer16),
        ("NomeRota", Unicode),
        ("NumeroSMP", Integer32),
        ("Pontos", Array(SMPPontoReprogramacaoModeloIntegracao)),
    ]


class RetornoMensagem(ComplexModel):
    __namespace__ = RETORNO_BASE
    _type_info = [("Codigo", Integer32), ("Mensagem", Unicode)]


class RetornoModelo(ComplexModel):
    __namespace__ = RETORNO_BASE
    _type_info = [("MensagensErro", Array(RetornoMensagem)), ("TransacaoOk", Boolean)]


class RetornoMensagemModelo(RetornoModelo):
    __namespace__ = RETORNO_BASE
    _type_info = [("MensagensAviso", Array(RetornoMensagem)), ("MensagensSucesso", Array(RetornoMensagem))]


class RetornoReprogramaSMP(RetornoMensagemModelo):
    __namespace__ = RETORNO
    _type_info = [("AnoSMP", Integer16), ("IdSMP", Integer64), ("NumeroSMP", Integer32)]


def shown(value):
    """A value as the answer reports it: None as "-", text in brackets so that spaces show."""
    if value is None:
        return "-"
    if isinstance(value, str):
        return "[" + value + "]"
    if hasattr(value, "isoformat"):
        return value.isoformat()
    return str(value)


def documents(items):
    if items is None:
        return "-"
    return "(" + " ".join(shown(d.Documento) + ":" + shown(d.IdTipoDocumentoSMP) + ":" + shown(d.Valor)
                          + documents(d.ListDocumentoSMP) for d in items) + ")"


class ISMP(ServiceBase):
    @rpc(Integer32, ReprogramaSMPModeloIntegracao, _returns=RetornoReprogramaSMP,
         _in_arg_names={"token": "token", "reprogramacaoModeloIntegracao": "reprogramacaoModeloIntegracao"},
         _body_style="wrapped", _soap_body_style="document")
    def ReprogramaSMP(ctx, token, reprogramacaoModeloIntegracao):
        request = reprogramacaoModeloIntegracao
        answer = RetornoReprogramaSMP()
        answer.TransacaoOk = token == 42
        answer.AnoSMP = request.AnoSMP
        answer.NumeroSMP = request.NumeroSMP
        answer.IdSMP = 9_000_000_000 + token
        answer.MensagensErro = []
        answer.MensagensAviso = [RetornoMensagem(Codigo=0, Mensagem=shown(request.NomeRota))]
        answer.MensagensSucesso = [
            RetornoMensagem(Codigo=p.StatusPonto,
                            Mensagem=" ".join([shown(p.Apelido), shown(p.Cidade), shown(p.IdSMPPonto), shown(p.IdTipoPontoSMP),
                                               shown(p.JanelaInicial), shown(p.Raio), documents(p.Documentos)]))
            for p in (request.Pontos or [])
        ]
        return answer


class QuietHandler(WSGIRequestHandler):
    def log_message(self, *args):
        pass


def main():
    port = int(sys.argv[1])
    application = Application([ISMP], tns=SERVICE, name="SMP", in_protocol=Soap11(validator="lxml"), out_protocol=Soap11())
    server = make_server("127.0.0.1", port, WsgiApplication(application), handler_class=QuietHandler)
    server.serve_forever()


if __name__ == "__main__":
    main()
