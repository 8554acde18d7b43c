#pragma once
// A manager component that is the only one of its class, found lazily.

#include <cstdint>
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
        if (T* recorded = instance.get()) return recorded;
        rt::Engine* engine = rt::Engine::current_or_null();
        if (!engine) return nullptr;
        // A search that found nothing holds until some component comes into reach.
        const std::uint64_t stamp = rt::Engine::activation_stamp();
        if (missed_at == stamp) return nullptr;
        instance.reset(engine->find_first<T>());
        if (!instance.get()) missed_at = stamp;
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

    void on_created() override { SetInstance(); }

protected:
    static std::string FullName() { return rt::types().of<T>().name; }

    // A destroyed instance reads as none and is searched for again.
    static inline rt::Ref<T> instance;

private:
    static inline std::uint64_t missed_at = 0;
};

}  // namespace Vantorel::Core::Utilities
