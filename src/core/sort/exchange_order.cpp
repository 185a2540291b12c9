#include "core/sort/exchange_order.h"

#include <algorithm>
#include <cstddef>
#include <deque>

namespace {

// Counts over places (1-based inside): how many marked up to a place, and where the q-th
// marked one is.
class Fenwick {
public:
    explicit Fenwick(std::size_t size) : m_tree(size + 1, 0) {
        while (m_top * 2 <= size)
            m_top *= 2;
    }
    void add(std::size_t place, int delta) { // place from 0
        for (std::size_t i = place + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += delta;
    }
    // Marked places in 0..place (place from 0; -1: none).
    int upTo(std::ptrdiff_t place) const {
        int sum = 0;
        for (std::size_t i = std::size_t(place + 1); i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }
    // The place (from 0) of the q-th marked one (q from 1); there is one.
    std::size_t find(int q) const {
        std::size_t at = 0;
        for (std::size_t step = m_top; step > 0; step /= 2) {
            if (at + step < m_tree.size() && m_tree[at + step] < q) {
                at += step;
                q -= m_tree[at];
            }
        }
        return at; // the place is at + 1 counted from 1, so at counted from 0
    }

private:
    std::vector<int> m_tree;
    std::size_t m_top = 1;
};

} // namespace

std::vector<std::uint32_t> exchangeOrder(const std::vector<std::uint32_t>& keys,
                                         std::uint32_t rankCount, bool descending) {
    const std::size_t n = keys.size();
    std::vector<std::uint32_t> from(n);
    if (n == 0)
        return from;
    // The order the groups end in: o = rank ascending, the rank turned round descending.
    std::vector<std::uint32_t> order(n);
    for (std::size_t p = 0; p < n; ++p)
        order[p] = descending ? rankCount - 1 - keys[p] : keys[p];
    // Places by group, each group's places increasing (a counting sort).
    std::vector<std::uint32_t> start(std::size_t(rankCount) + 1, 0);
    for (std::size_t p = 0; p < n; ++p)
        ++start[order[p] + 1];
    for (std::size_t k = 0; k < rankCount; ++k)
        start[k + 1] += start[k];
    std::vector<std::uint32_t> byGroup(n);
    {
        std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
        for (std::size_t p = 0; p < n; ++p)
            byGroup[next[order[p]]++] = std::uint32_t(p);
    }

    Fenwick early(n); // the places of the groups done: their keys end before the current one
    std::vector<std::uint32_t> seq;
    for (std::uint32_t k = 0; k < rankCount; ++k) {
        const std::size_t z = start[k];
        const std::size_t m = start[k + 1] - z;
        const std::uint32_t* own = byGroup.data() + z;
        if (m == 1) {
            from[z] = own[0];
        } else if (m > 1 && descending) {
            // Own records right of the block's start first, then those left of it.
            std::deque<std::uint32_t> queue;
            const std::size_t split =
                std::size_t(std::lower_bound(own, own + m, std::uint32_t(z)) - own);
            queue.insert(queue.end(), own + split, own + m);
            queue.insert(queue.end(), own, own + split);
            for (std::size_t i = z; i < z + m; ++i) {
                const bool small = order[i] <= k;
                if (small && queue.size() >= 2) {
                    const std::uint32_t first = queue.front();
                    queue.pop_front();
                    from[i] = queue.front();
                    queue.pop_front();
                    queue.push_back(first);
                } else {
                    from[i] = queue.front();
                    queue.pop_front();
                }
            }
        } else if (m > 1) {
            // The walk from the last place down to z: events put an own record at the
            // front of the list; between two events it turns once for every earlier-key
            // place passed. An own record at place p >= z is met at p; one at p < z at the
            // early place it pairs with: the t-th early place from the right, t counting
            // the places up to p that are not early.
            struct Event {
                std::size_t at;
                std::uint32_t record;
            };
            std::vector<Event> events;
            events.reserve(m);
            const std::size_t split =
                std::size_t(std::lower_bound(own, own + m, std::uint32_t(z)) - own);
            // Those of the right part, from the last place down.
            std::vector<Event> right;
            for (std::size_t j = m; j > split; --j)
                right.push_back({own[j - 1], own[j - 1]});
            // Those of the left part: their places rise, their events fall.
            std::vector<Event> left;
            for (std::size_t j = 0; j < split; ++j) {
                const std::uint32_t p = own[j];
                const int t = int(p) + 1 - early.upTo(std::ptrdiff_t(p));
                left.push_back({early.find(int(z) - t + 1), p});
            }
            // Both in falling order of their places: merged.
            std::merge(right.begin(), right.end(), left.begin(), left.end(),
                       std::back_inserter(events),
                       [](const Event& a, const Event& b) { return a.at > b.at; });
            // The list as offline insertions: the index each goes in at, and the mark.
            std::vector<std::size_t> at(m);
            std::size_t mark = 0;
            std::size_t size = 0;
            for (std::size_t e = 0; e < events.size(); ++e) {
                if (e > 0 && size > 0) {
                    const int turns = early.upTo(std::ptrdiff_t(events[e - 1].at) - 1) -
                                      early.upTo(std::ptrdiff_t(events[e].at));
                    mark = (mark + size - std::size_t(turns) % size) % size;
                }
                at[e] = mark;
                ++size;
            }
            if (!events.empty()) {
                const int turns = early.upTo(std::ptrdiff_t(events.back().at) - 1) -
                                  early.upTo(std::ptrdiff_t(z) - 1);
                mark = (mark + size - std::size_t(turns) % size) % size;
            }
            // Each insertion, from the last, takes the (index+1)-th slot still free.
            Fenwick freeSlots(m);
            for (std::size_t s = 0; s < m; ++s)
                freeSlots.add(s, 1);
            seq.assign(m, 0);
            for (std::size_t e = m; e > 0; --e) {
                const std::size_t slot = freeSlots.find(int(at[e - 1]) + 1);
                seq[slot] = events[e - 1].record;
                freeSlots.add(slot, -1);
            }
            // Read from the mark round: small block places take from the front, the others
            // from the back.
            std::size_t front = mark;
            std::size_t back = (mark + m - 1) % m;
            for (std::size_t i = z; i < z + m; ++i) {
                if (order[i] <= k) {
                    from[i] = seq[front];
                    front = (front + 1) % m;
                } else {
                    from[i] = seq[back];
                    back = (back + m - 1) % m;
                }
            }
        }
        for (std::size_t j = 0; j < m; ++j)
            early.add(own[j], 1);
    }
    return from;
}
