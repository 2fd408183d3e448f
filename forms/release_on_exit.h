#pragma once

namespace quadrel {

// Releases a form kept in a global when the scope ends, clearing the global first
// when it still holds that form.
template <class T>
class ReleaseOnExit {
public:
    explicit ReleaseOnExit(T*& global)
        : global_(global)
        , form_(global)
    {
    }
    ~ReleaseOnExit()
    {
        if (global_ == form_)
            global_ = nullptr;
        if (form_)
            form_->release();
    }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    T*& global_;
    T* form_;
};

} // namespace quadrel
