#pragma once
// Shared by the document and the RPC request writers: an operation looked up by name, and an
// argument taken as the type its parameter passes.
#include "platform/soap/envelope.h"
#include "platform/soap/errors.h"

#include <string>

namespace platform::soap::detail {

inline const OperationDescriptor& operationOf(const InterfaceDescriptor& interface, const QString& operation)
{
    const OperationDescriptor* op = interface.operation(operation);
    if (!op)
        throw RegistryError("interface " + interface.name.toStdString() + " has no operation " + operation.toStdString());
    return *op;
}

template <class T>
const T& argumentAs(const Argument& argument, const ParamDescriptor& param)
{
    if (const T* value = std::get_if<T>(&argument))
        return *value;
    throw SoapError("argument " + param.name.toStdString() + " has the wrong type");
}

// A short or unsignedByte argument, passed as an int and refused outside its type's range.
inline qint32 argumentInRange(const Argument& argument, const ParamDescriptor& param, qint32 min, qint32 max)
{
    const qint32 value = argumentAs<qint32>(argument, param);
    if (value < min || value > max)
        throw ValueError("argument " + param.name.toStdString() + " is out of range: " + std::to_string(value));
    return value;
}

} // namespace platform::soap::detail
