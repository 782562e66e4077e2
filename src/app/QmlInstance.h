#pragma once

#include <QJSEngine>
#include <QPointer>

#include <type_traits>

// The one instance of a holder that QML reaches as a singleton. `main` (or a view test) builds the
// holder, wires it and registers it here before the QML engine loads; the holder's static
// `create()` hands QML exactly that object, which C++ keeps owning.
template <typename Holder>
class QmlInstance
{
public:
    static void set(Holder *holder) { s_holder = holder; }
    static Holder *get() { return s_holder; }

    static Holder *create()
    {
        // Qt 6.4 constructs a default-constructible singleton itself and never calls create().
        static_assert(!std::is_default_constructible_v<Holder>, "a registered holder must not be default-constructible");
        Q_ASSERT_X(s_holder, "QmlInstance", "a holder is used by QML before it was registered");
        if (s_holder)
            QJSEngine::setObjectOwnership(s_holder, QJSEngine::CppOwnership);
        return s_holder;
    }

private:
    static inline QPointer<Holder> s_holder;
};
