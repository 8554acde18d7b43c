#pragma once
// A multicast callback: subscribers are called in the order they subscribed and leave by the
// id they got. A call made while the list is being called sees the list as it was.

#include <functional>
#include <utility>
#include <vector>

namespace Vantorel::RunnerGenerator {

template <class... Args>
class Callbacks {
public:
    int Add(std::function<void(Args...)> _callback) {
        const int id = m_NextId++;
        m_List.push_back({id, std::move(_callback)});
        return id;
    }
    void Remove(int _id) {
        std::erase_if(m_List, [_id](const Entry& e) { return e.id == _id; });
    }
    bool HasSubscribers() const { return !m_List.empty(); }
    int Count() const { return static_cast<int>(m_List.size()); }
    void Invoke(Args... _args) const {
        const std::vector<Entry> snapshot = m_List;
        for (const Entry& e : snapshot) e.call(_args...);
    }

private:
    struct Entry {
        int id;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> m_List;
    int m_NextId = 1;
};

}  // namespace Vantorel::RunnerGenerator
