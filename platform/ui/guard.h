#pragma once

#include "platform/ui/application.h"

#include <QObject>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform::ui {

// Runs an event handler so that no exception ever reaches Qt: whatever it throws goes to
// Application::handleException (which drops the silent Abort). The handler is called with
// the sender when it takes a QObject*, otherwise without arguments.
template <class F>
void guarded(QObject* sender, F&& handler) noexcept
{
    try {
        if constexpr (std::is_invocable_v<F&, QObject*>)
            std::invoke(handler, sender);
        else
            std::invoke(handler);
    } catch (...) {
        Application::instance().handleException(sender, std::current_exception());
    }
}

namespace detail {

// Calls a handler with the best argument list it accepts: the signal's arguments, the
// sender, or nothing. A member-function pointer is called on the receiver.
template <class Receiver, class Handler, class... Args>
void invokeHandler(QObject* sender, Receiver* receiver, Handler& handler, Args&&... args)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<Handler&, Receiver*, QObject*>)
            std::invoke(handler, receiver, sender);
        else if constexpr (std::is_invocable_v<Handler&, Receiver*, Args...>)
            std::invoke(handler, receiver, std::forward<Args>(args)...);
        else
            std::invoke(handler, receiver);
    } else {
        if constexpr (sizeof...(Args) > 0 && std::is_invocable_v<Handler&, Args...>)
            std::invoke(handler, std::forward<Args>(args)...);
        else if constexpr (std::is_invocable_v<Handler&, QObject*>)
            std::invoke(handler, sender);
        else
            std::invoke(handler);
    }
}

} // namespace detail

// Connects a signal to a guarded handler. The handler is a member-function pointer of the
// receiver (taking QObject* sender, the signal's arguments, or nothing) or any callable
// (same choices). The connection ends with the sender or the receiver.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Receiver* receiver, Handler handler)
{
    QObject* senderObject = sender;
    return QObject::connect(sender, signal, receiver,
                            [senderObject, receiver, handler = std::move(handler)](auto&&... args) mutable -> void {
                                guarded(senderObject, [&] {
                                    detail::invokeHandler(senderObject, receiver, handler,
                                                          std::forward<decltype(args)>(args)...);
                                });
                            });
}

} // namespace platform::ui
