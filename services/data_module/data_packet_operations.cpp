/*
 * Assembles the operation table as plain values: each call builds a new vector that the caller
 * owns, and no state is kept between calls. An entry pairs an operation name with its parameters
 * in declaration order and a result. Results are built through the same helper as parameters,
 * under a fixed name. A parameter written without a direction takes the header's default, In, so
 * InOut and Out are spelled out where a value comes back.
 */
#include "services/data_module/data_packet_operations.h"

namespace services::data_module {

using platform::soap::ElementKind;
using platform::soap::OperationDescriptor;
using platform::soap::ParamDescriptor;
using platform::soap::ParamDirection;

// The name is taken as Latin-1, one byte per character, so a UTF-8 literal with accents would be
// garbled. Fields not set here keep the descriptor's defaults.
ParamDescriptor param(const char* name, ElementKind kind, ParamDirection direction)
{
    ParamDescriptor p;
    p.name = QString::fromLatin1(name);
    p.kind = kind;
    p.direction = direction;
    return p;
}

ParamDescriptor result(ElementKind kind)
{
    return param("return", kind);
}

std::vector<OperationDescriptor> dataPacketOperations()
{
    constexpr auto String = ElementKind::String;
    constexpr auto Int = ElementKind::Int;
    constexpr auto Any = ElementKind::AnyType;
    constexpr auto InOut = ParamDirection::InOut;
    constexpr auto Out = ParamDirection::Out;
    std::vector<OperationDescriptor> ops;
    ops.push_back({QStringLiteral("AS_ApplyUpdates"),
                   {param("ProviderName", String), param("Delta", Any), param("MaxErrors", Int),
                    param("OwnerData", Any, InOut), param("ErrorCount", Int, Out)},
                   result(Any)});
    ops.push_back({QStringLiteral("AS_GetRecords"),
                   {param("ProviderName", String), param("Count", Int), param("Options", Int), param("CommandText", String),
                    param("Params", Any, InOut), param("OwnerData", Any, InOut), param("RecsOut", Int, Out)},
                   result(Any)});
    ops.push_back({QStringLiteral("AS_DataRequest"), {param("ProviderName", String), param("Data", Any)}, result(Any)});
    ops.push_back({QStringLiteral("AS_GetProviderNames"), {}, result(Any)});
    ops.push_back({QStringLiteral("AS_GetParams"), {param("ProviderName", String), param("OwnerData", Any, InOut)}, result(Any)});
    ops.push_back({QStringLiteral("AS_RowRequest"),
                   {param("ProviderName", String), param("Row", Any), param("RequestType", Int), param("OwnerData", Any, InOut)},
                   result(Any)});
    OperationDescriptor execute{QStringLiteral("AS_Execute"),
                                {param("ProviderName", String), param("CommandText", String), param("Params", Any, InOut),
                                 param("OwnerData", Any, InOut)},
                                {}};
    // Empty braces for the result only give a default descriptor; this flag is what says that
    // nothing is returned, and it must be cleared before the entry is moved into the vector.
    execute.hasResult = false;
    ops.push_back(std::move(execute));
    return ops;
}

} // namespace services::data_module
