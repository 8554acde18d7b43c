#pragma once
// A manager component that is the only one of its class, found lazily.

#include <string>
#include <typeinfo>

#include "core/Logger.h"
#include "platform/Runtime.h"

namespace Vantorel::Core::Utilities {

template <class T>
class SingletonComponent : public rt::Component {
public:
    // The recorded instance, or the first active one in the loaded scenes.
    static T* Instance() {
        if (!instance.get()) {
            if (rt::Engine* engine = rt::Engine::current_or_null())
                instance.reset(engine->find_first<T>());
        }
        return instance.get();
    }

    static bool Exists() { return instance.get() != nullptr; }

    // Records this component unless another one is already the instance.
    bool SetInstance() {
        T* self = static_cast<T*>(this);
        if (instance.get() && instance.get() != self) {
            Logger::LogWarning("SingletonComponent", "Instance already set for type " + FullName());
            return false;
        }
        instance.reset(self);
        return true;
    }

    void awake() override { SetInstance(); }

protected:
    static std::string FullName() { return rt::types().of<T>().name; }

    // A destroyed instance reads as none and is searched for again.
    static inline rt::Ref<T> instance;
};

}  // namespace Vantorel::Core::Utilities
