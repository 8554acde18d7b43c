#pragma once
// Helpers used across the game: number text, delayed calls, tweens, list and vector helpers.

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <ranges>
#include <span>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "platform/Runtime.h"

namespace Vantorel::Core::Utilities {

enum class Axis { x, y, z };

class Utilities {
public:
    // "0.#" of n / 1000^m followed by "", K, M, B, T or Q.
    static std::string GetPrettyValue(std::int64_t _number);
    // As above, but a whole number ("#", empty for 0) below 1000.
    static std::string GetPrettyValue(float _number);

    // Calls _action once after `delay` seconds of game time, on a carrier object in the
    // active scene (unloading that scene cancels the call).
    static rt::RoutineHandle DelayedCall(float delay, std::function<void()> _action);
    static rt::Routine DODelayedCall(float delay, std::function<void()> _action);

    template <class T>
    static void Shuffle(std::vector<T>& _list) {
        const int n = static_cast<int>(_list.size());
        for (int i = 0; i + 1 < n; ++i) {
            int j = rt::Engine::current().random().range(i, n);
            std::swap(_list[static_cast<size_t>(i)], _list[static_cast<size_t>(j)]);
        }
    }

    static double SystemTimeInMilliseconds();
    // The main camera's orthographic view in world units; 0 without a main camera.
    static float WorldWidth();
    static float WorldHeight();
    static float XScale();
    static float YScale();
    static rt::Vec3 Vector3Clamp(rt::Vec3 _pos, rt::Vec3 _minPos, rt::Vec3 _maxPos);
    static rt::Vec3 EulerAngleClamp(rt::Vec3 _pos, rt::Vec3 _minPos, rt::Vec3 _maxPos);
    static void LerpPosition(rt::Transform& target, rt::Vec3 _targetPos, float _t);
    static void LerpLocalPosition(rt::Transform& target, rt::Vec3 _targetPos, float _t);
    static void LerpLocalRotation(rt::Transform& target, rt::Vec3 _eulerAngles, float _t);
    static void LerpRotation(rt::Transform& target, rt::Vec3 _eulerAngles, float _t);
    static rt::Vec3 RandomVector3(rt::Vec3 _min, rt::Vec3 _max);
    // Whole units of a float count, toward zero, kept inside 64 bits; NaN is 0.
    static std::int64_t Truncate(float _value);
    static float GetPercent(float _count, float _totalCount) {
        return _count * 100.0f / _totalCount;
    }
    static rt::Vec3 EditAxis(rt::Vec3 target, Axis _axis, float _value);
    static void SetGlobalSpace(rt::Transform& transform, rt::Vec3 globalScale);
    // Replaces entry `index` of the renderer's material list; an index past it is ignored.
    static void ChangeMaterial(rt::Renderer& target, rt::Material* _mat, int index);

    // Tweens started through RoutineStarter ("Move", "Local Move", "Local Scale").
    static rt::RoutineHandle DOMove(rt::Object& target, rt::Vec3 _targetPos, float _duration,
                                    std::function<void()> _onComplete = {});
    static rt::RoutineHandle DOLocalMove(rt::Object& target, rt::Vec3 _targetPos, float _duration,
                                         std::function<void()> _onComplete = {});
    static rt::RoutineHandle DOLocalScale(rt::Object& target, rt::Vec3 _targetScale,
                                          float _duration, std::function<void()> _onComplete = {});
    static rt::RoutineHandle DOLocalScale(rt::Object& target, rt::Vec3 _startScale,
                                          rt::Vec3 _targetScale, float _duration,
                                          std::function<void()> _onComplete = {});

    // A uniformly drawn item, drawn again while it is excluded. Arrays are any contiguous
    // sequence (std::array, a plain array, a vector), lists are vectors. With no item left to
    // draw, an error is logged and a default item returned.
    template <std::ranges::contiguous_range A>
    static std::ranges::range_value_t<A> GetRandomItemFromArray(const A& _array) {
        return Draw<std::ranges::range_value_t<A>>(_array, {});
    }
    template <std::ranges::contiguous_range A>
    static std::ranges::range_value_t<A> GetRandomItemFromArray(
        const A& _array, const std::ranges::range_value_t<A>& _excluded) {
        return Draw<std::ranges::range_value_t<A>>(_array, {&_excluded, 1});
    }
    template <std::ranges::contiguous_range A, std::ranges::contiguous_range E>
    requires std::same_as<std::ranges::range_value_t<E>, std::ranges::range_value_t<A>>
    static std::ranges::range_value_t<A> GetRandomItemFromArray(const A& _array,
                                                                const E& _excluded) {
        return Draw<std::ranges::range_value_t<A>>(_array, _excluded);
    }
    template <class T>
    static T GetRandomItemFromList(const std::vector<T>& _list) {
        return GetRandomItemFromArray(_list);
    }
    template <class T>
    static T GetRandomItemFromList(const std::vector<T>& _list, const T& _excluded) {
        return GetRandomItemFromArray(_list, _excluded);
    }
    template <class T>
    static T GetRandomItemFromList(const std::vector<T>& _list, const std::vector<T>& _excluded) {
        return GetRandomItemFromArray(_list, _excluded);
    }
    template <class T>
    static void AddIfNotExists(std::vector<T>& _list, const T& _item) {
        if (std::find(_list.begin(), _list.end(), _item) == _list.end()) _list.push_back(_item);
    }
    template <class T>
    static const T* GetNext(const std::vector<T>& _list, const T& _item) {
        auto it = std::find(_list.begin(), _list.end(), _item);
        if (it == _list.end() || it + 1 == _list.end()) return nullptr;
        return &*(it + 1);
    }
    template <class T>
    static const T* GetPrevious(const std::vector<T>& _list, const T& _item) {
        auto it = std::find(_list.begin(), _list.end(), _item);
        if (it == _list.end() || it == _list.begin()) return nullptr;
        return &*(it - 1);
    }

    // A copy of a data asset named "<name>(Clone)"; a missing asset gives a new default one.
    template <class T>
    static T* Clone(const T* asset) {
        return Copy<T>(asset, asset ? asset->name() + "(Clone)" : std::string());
    }
    template <class T>
    static T* Save(const T* asset) {
        return Copy<T>(asset, asset ? asset->name() : std::string());
    }

private:
    template <class T>
    static T* Copy(const T* asset, std::string name) {
        rt::AssetDatabase& db = rt::Engine::current().assets();
        if (!asset) {
            Logger::LogError("Utilities", "no data asset to copy; a new default one is used");
            return db.create<T>(rt::types().of<T>().name);
        }
        return static_cast<T*>(db.clone(*asset, std::move(name)));
    }

    template <class T>
    static T Draw(std::span<const T> _items, std::span<const T> _excluded) {
        auto allowed = [&](const T& item) {
            return std::find(_excluded.begin(), _excluded.end(), item) == _excluded.end();
        };
        // Checked first: drawing again could otherwise never end.
        if (std::none_of(_items.begin(), _items.end(), allowed)) {
            Logger::LogError("Utilities", "no item to draw: the array is empty or all excluded");
            return T{};
        }
        rt::Random& random = rt::Engine::current().random();
        while (true) {
            const T& item =
                _items[static_cast<size_t>(random.range(0, static_cast<int>(_items.size())))];
            if (allowed(item)) return item;
        }
    }

    static rt::Routine Tween(rt::Ref<rt::Object> target, int kind, rt::Vec3 from, rt::Vec3 to,
                             float duration, std::function<void()> onComplete);
};

}  // namespace Vantorel::Core::Utilities
