#pragma once
// A multicast callback: subscribers are called in the order they subscribed and leave by the
// id they got. A call sees the subscribers of its start, less those that left meanwhile;
// calling allocates nothing (bullets call pieces every physics step).

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace Vantorel::RunnerGenerator {

template <class... Args>
class Callbacks {
public:
    int Add(std::function<void(Args...)> _callback) {
        const int id = m_NextId++;
        // A deque keeps the entry being called in place while others are added.
        m_List.push_back({id, std::move(_callback)});
        return id;
    }
    void Remove(int _id) {
        for (Entry& e : m_List)
            if (e.id == _id) e.id = 0;
        Compact();
    }
    bool HasSubscribers() const {
        for (const Entry& e : m_List)
            if (e.id != 0) return true;
        return false;
    }
    void Invoke(Args... _args) {
        const std::size_t count = m_List.size();
        ++m_Calling;
        for (std::size_t i = 0; i < count; ++i)
            if (m_List[i].id != 0) m_List[i].call(_args...);
        --m_Calling;
        Compact();
    }

private:
    struct Entry {
        int id;  // 0: left
        std::function<void(Args...)> call;
    };
    void Compact() {
        if (m_Calling > 0) return;
        std::erase_if(m_List, [](const Entry& e) { return e.id == 0; });
    }

    std::deque<Entry> m_List;
    int m_NextId = 1;
    int m_Calling = 0;
};

}  // namespace Vantorel::RunnerGenerator
