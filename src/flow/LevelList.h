#pragma once
// The level scene names in play order: the origin list once, then its tail repeated a number
// of times. Only the origin names are stored; a repeat reads the origin name it stands for.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Vantorel::Managers {

class LevelList {
public:
    // `_repeatFrom` is the 0-based index of the first origin name of the repeating tail
    // (the origin size when nothing repeats).
    void Build(std::vector<std::string> _origin, std::size_t _repeatFrom, int _repeats) {
        m_Origin = std::move(_origin);
        m_RepeatFrom = std::min(_repeatFrom, m_Origin.size());
        m_Repeats = _repeats > 0 ? static_cast<std::size_t>(_repeats) : 0;
    }

    std::size_t size() const { return m_Origin.size() + m_Repeats * TailLength(); }
    bool empty() const { return m_Origin.empty(); }
    // _index below size().
    const std::string& operator[](std::size_t _index) const { return At(_index); }

    // Any index: past the end the tail keeps repeating (the last name when nothing repeats;
    // the empty string when the list is empty).
    const std::string& At(std::size_t _index) const {
        static const std::string kNone;
        if (m_Origin.empty()) return kNone;
        if (_index < m_Origin.size()) return m_Origin[_index];
        if (TailLength() == 0) return m_Origin.back();
        return m_Origin[m_RepeatFrom + (_index - m_Origin.size()) % TailLength()];
    }

    const std::vector<std::string>& Origin() const { return m_Origin; }

private:
    std::size_t TailLength() const { return m_Origin.size() - m_RepeatFrom; }

    std::vector<std::string> m_Origin;
    std::size_t m_RepeatFrom = 0;
    std::size_t m_Repeats = 0;
};

}  // namespace Vantorel::Managers
