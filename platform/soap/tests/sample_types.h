/*
 * Declares the sample messages as plain owning structures, with the functions that describe them
 * to the runtime. Reserva has only values, while Amostra pairs each value with a Specified flag
 * that tells an absent element from one holding a default or nil. Both answer descriptor() with
 * their class's shared static description, which is how code holding only a Remotable reaches
 * their fields.
 */
#pragma once
// Hand-written message types that use every element kind and flag combination of the runtime.
#include "platform/soap/field_access.h"
#include "platform/soap/registry.h"

namespace soap_samples {

// The XML names are not taken from here but from the strings in descriptorOf, which follow the
// same order.
enum class Cor : int { Vermelho, Poupança, Azul };
const platform::soap::EnumDescriptor& descriptorOf(Cor);
const platform::soap::ArrayDescriptor& arrayOfIntDescriptor();
const platform::soap::ArrayDescriptor& arrayOfCorDescriptor();
const platform::soap::ArrayDescriptor& arrayOfAnyDescriptor();

// A booking-style record: plain fields without Specified flags, always written.
class Reserva : public platform::soap::Remotable {
public:
    // Called in this destructor and not left to the base: once Remotable's destructor runs, the
    // fields are already destroyed and descriptor() no longer reaches this override.
    ~Reserva() override { platform::soap::releaseOwned(*this); }
    static const platform::soap::TypeDescriptor& staticDescriptor();
    const platform::soap::TypeDescriptor& descriptor() const override { return staticDescriptor(); }

    qint32 Codigo = 0;                              // required
    QString Nome;                                   // nillable
    // A null pointer stands for nil: reading xsi:nil="true" leaves it null.
    std::unique_ptr<platform::soap::XSDateTime> Quando; // nillable
};

// The fields are public, so assigning one directly leaves its flag unchanged; the setters change
// both.
class Amostra : public platform::soap::Remotable {
public:
    ~Amostra() override { platform::soap::releaseOwned(*this); }
    static const platform::soap::TypeDescriptor& staticDescriptor();
    const platform::soap::TypeDescriptor& descriptor() const override { return staticDescriptor(); }

    // Each setter takes its value over and marks the element as present whatever the value is.
    // setReserva(nullptr) thus gives a null pointer with the flag true, the state the reader
    // leaves for a nil Reserva. No setter clears a flag; to make an element absent again, set its
    // flag to false.
    void setCores(platform::soap::EnumArray<Cor> v) { FCores = std::move(v); FCores_Specified = true; }
    void setDados(QByteArray v) { FDados = std::move(v); FDados_Specified = true; }
    void setFilho(std::unique_ptr<Amostra> v) { FFilho = std::move(v); FFilho_Specified = true; }
    void setGrande(qint64 v) { FGrande = v; FGrande_Specified = true; }
    void setNumeros(platform::soap::IntArray v) { FNumeros = std::move(v); FNumeros_Specified = true; }
    void setQualquer(platform::soap::AnyValue v) { FQualquer = std::move(v); FQualquer_Specified = true; }
    void setRazao(double v) { FRazao = v; FRazao_Specified = true; }
    void setReserva(std::unique_ptr<Reserva> v) { FReserva = std::move(v); FReserva_Specified = true; }
    void setValor(std::unique_ptr<platform::soap::XSDecimal> v) { FValor = std::move(v); FValor_Specified = true; }
    void setVarios(platform::soap::AnyArray v) { FVarios = std::move(v); FVarios_Specified = true; }

    platform::soap::EnumArray<Cor> FCores;
    bool FCores_Specified = false;
    QByteArray FDados;
    bool FDados_Specified = false;
    // Each Amostra is the sole owner of its child, so nested messages form a chain.
    std::unique_ptr<Amostra> FFilho;
    bool FFilho_Specified = false;
    // The zero alone says nothing about presence: setGrande(0) differs from an untouched field
    // only by the flag.
    qint64 FGrande = 0;
    bool FGrande_Specified = false;
    platform::soap::IntArray FNumeros;
    bool FNumeros_Specified = false;
    platform::soap::AnyValue FQualquer;
    bool FQualquer_Specified = false;
    double FRazao = 0;
    bool FRazao_Specified = false;
    std::unique_ptr<Reserva> FReserva;
    bool FReserva_Specified = false;
    std::unique_ptr<platform::soap::XSDecimal> FValor;
    bool FValor_Specified = false;
    platform::soap::AnyArray FVarios;
    bool FVarios_Specified = false;
};

// Being inline, this is one object shared by the source files that include the header.
inline const QString kSampleNamespace = QStringLiteral("urn:amostras");

void registerSamples(platform::soap::Registry& registry);

} // namespace soap_samples
