#pragma once
// A data asset that is the only one of its class, loaded with every other asset under
// the resource path on first access.

#include <vector>

#include "platform/Runtime.h"

namespace Vantorel::Core::Utilities {

inline constexpr const char* kAssetsResourcePath = "Programming/Assets";

template <class T>
class SingletonDataAsset : public rt::DataAsset {
public:
    static T* Instance() {
        if (!s_Instance.get()) {
            rt::Engine* engine = rt::Engine::current_or_null();
            if (!engine) return nullptr;
            bool loaded = !m_Scriptables.empty() && m_Scriptables.front().get();
            if (!loaded) {
                // The refs die with the engine that owns the assets, so a new engine loads afresh.
                m_Scriptables.clear();
                for (rt::DataAsset* a : engine->assets().load_all(kAssetsResourcePath))
                    m_Scriptables.emplace_back(a);
            }
            for (const auto& a : m_Scriptables) {
                if (T* t = dynamic_cast<T*>(a.get())) {
                    s_Instance.reset(t);
                    break;
                }
            }
        }
        return s_Instance.get();
    }

    static inline std::vector<rt::Ref<rt::DataAsset>> m_Scriptables;

private:
    static inline rt::Ref<T> s_Instance;
};

}  // namespace Vantorel::Core::Utilities
