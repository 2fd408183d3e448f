#pragma once

// A value held by its copies together until one of them is changed (copy on write). Every
// default value of a type shares one empty instance, so a party, an address or a bank account
// left empty costs one pointer, and the slips of one file can hold one payee between them.
//
// Reading through a const holder never copies; changing through `->`, `*` or a T& taken from a
// non-const holder first gives that holder a value of its own.
#include <QExplicitlySharedDataPointer>
#include <QSharedData>
#include <utility>

namespace boleto {

template <class T>
class Compartilhado {
public:
    Compartilhado() : d_(&vazio()) {}
    Compartilhado(const T& valor) : d_(new No(valor)) {}
    Compartilhado(T&& valor) : d_(new No(std::move(valor))) {}

    const T& operator*() const { return d_->valor; }
    const T* operator->() const { return &d_->valor; }
    T& operator*() { return proprio(); }
    T* operator->() { return &proprio(); }
    operator const T&() const { return d_->valor; }
    operator T&() { return proprio(); }

    // True when both hold the very same value (not merely equal ones).
    bool mesmoValor(const Compartilhado& outro) const { return d_ == outro.d_; }

private:
    struct No : QSharedData {
        No() = default;
        explicit No(const T& v) : valor(v) {}
        explicit No(T&& v) : valor(std::move(v)) {}
        No(const No& outro) : QSharedData(outro), valor(outro.valor) {}
        T valor;
    };

    // The one empty value of T. It keeps a reference of its own, so no holder ever frees it.
    static No& vazio()
    {
        static No no;
        [[maybe_unused]] static const bool fixado = no.ref.ref();
        return no;
    }

    T& proprio()
    {
        d_.detach();
        return d_->valor;
    }

    QExplicitlySharedDataPointer<No> d_;
};

} // namespace boleto
