#pragma once
// The SOAP runtime's registries of one library: the remotable-type registry, the invokable
// registry, the namespace settings they resolve roles with, and the run-once counters of the
// binding modules.
#include "platform/soap/invokable_registry.h"
#include "platform/soap/namespaces.h"
#include "platform/soap/type_registry.h"

#include <QHash>

#include <functional>
#include <mutex>

namespace platform::soap {

// One call that a binding module's registration routine makes on the registries, as a recorder
// sees it (whether or not the registry applies it).
struct RegistrationCall {
    enum class Kind { Interface, DefaultSOAPAction, InvokeOptions, MethodInfo, ParamInfo, XSClass, XSInfo, ExternalPropName };
    Kind kind;
    QString subject;   // the interface's name, or the internal name of the type or class registered
    QString operation; // MethodInfo and ParamInfo: the operation
    QString name;      // ParamInfo: the parameter or result element; ExternalPropName: the array element
    const TypeDescriptor* type = nullptr; // XSClass and ExternalPropName: the message type
    bool elementClass = false;            // XSClass: an element class
};

class Registry {
public:
    explicit Registry(NamespaceSettings settings = {});
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    const NamespaceSettings& settings() const { return settings_; }
    RemotableTypeRegistry& types() { return types_; }
    const RemotableTypeRegistry& types() const { return types_; }
    InvokableRegistry& interfaces() { return interfaces_; }
    const InvokableRegistry& interfaces() const { return interfaces_; }

    // A module's registration routine decrements its 32-bit counter and registers only when the
    // value before the decrement was zero; returns whether to register.
    bool enterModuleRegistration(const QString& module);
    // The module's finalization: increments the counter again.
    void finalizeModule(const QString& module);
    // Whether the module's registration has run and not been finalized since.
    bool moduleRegistered(const QString& module) const;

    // Lets a caller (a test, a diagnostic) see every registration call in order; set it before the
    // modules register. An empty function stops the recording.
    void setRecorder(std::function<void(const RegistrationCall&)> recorder) { recorder_ = std::move(recorder); }
    bool recording() const { return bool(recorder_); }
    void record(const RegistrationCall& call) const
    {
        if (recorder_)
            recorder_(call);
    }

private:
    NamespaceSettings settings_;
    RemotableTypeRegistry types_;
    InvokableRegistry interfaces_;
    mutable std::mutex moduleMutex_;
    QHash<QString, qint32> moduleCounters_;
    std::function<void(const RegistrationCall&)> recorder_;
};

// The registries of the library this code is linked into (each plug-in has its own copy).
// Created at first use; lives until the library unloads.
Registry& registry();

} // namespace platform::soap
