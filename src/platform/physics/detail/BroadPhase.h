// BroadPhase: a dynamic tree of fattened boxes (balanced by rotations) and the buffer of
// proxies that moved, from which new pairs are found. Node ids come from a free list whose use
// depends only on the order of calls, so pair order is the same on every device.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/AABB.h"

namespace Brenso::Physics {

class BroadPhase {
public:
    BroadPhase();
    struct Pair {
        int A, B; // proxy ids, A < B
    };

    // A still proxy belongs to a body that does not move by itself (static or kinematic); the
    // continuous collision of ordinary bodies only looks for those.
    int CreateProxy(const AABB& tight, int userId, bool still);
    void SetStill(int proxy, bool still);
    void DestroyProxy(int proxy);
    // Refits the proxy when its tight box left the fat one; returns whether it did.
    bool MoveProxy(int proxy, const AABB& tight, PhysicsVector2 displacement);
    // Queues the proxy for pair finding without moving it (filter changes, new bodies).
    void TouchProxy(int proxy)
    {
        moveBuffer_.push_back(proxy);
        MarkChanged(nodes_[proxy].Box);
    }
    // A value that changes whenever a proxy is created, destroyed, refitted or touched, or
    // MarkChanged is called; never the same in two broad phases of one process. While it holds,
    // every query finds the same proxies in the same order.
    uint64_t Stamp() const { return stamp_; }
    // A change of what queries find or read in `box` (a proxy's fat box, old and new).
    void MarkChanged(const AABB& box);
    // False only when no change since `stamp`, a stamp of this broad phase, touched `box`: a query
    // of the box then finds what it found at that stamp. True when the recent changes kept do not
    // reach back that far.
    bool ChangedSince(uint64_t stamp, const AABB& box) const;
    const AABB& FatAABB(int proxy) const { return nodes_[proxy].Box; }
    int UserId(int proxy) const { return nodes_[proxy].UserId; }

    // Pairs of every moved proxy with every proxy whose fat box overlaps it, sorted and unique.
    const std::vector<Pair>& FindPairs();

    // Leaves whose fat box overlaps `box`, depth first (second child first). Children are tested
    // before they are stacked, so most of the tree is never pushed.
    template <typename Callback> void Query(const AABB& box, Callback&& callback) const
    {
        Search<false>(box, callback);
    }
    // The same restricted to still proxies; subtrees holding none are skipped whole.
    template <typename Callback> void QueryStill(const AABB& box, Callback&& callback) const
    {
        Search<true>(box, callback);
    }

private:
    struct Node {
        AABB Box;
        int Parent = -1; // next free node while on the free list
        int Child1 = -1, Child2 = -1;
        int Height = 0; // -1: free
        int UserId = -1;
        bool Moved = false; // queued in the move buffer while pairs are found
        bool Still = false; // a leaf's own flag; for an inner node, whether any leaf below is still
    };

    template <bool StillOnly, typename Callback> void Search(const AABB& box, Callback& callback) const
    {
        auto wanted = [&](const Node& node) { return (!StillOnly || node.Still) && node.Box.Overlaps(box); };
        if (root_ < 0 || !wanted(nodes_[root_]))
            return;
        // A path keeps at most one waiting sibling a level: the height bounds the stack.
        if (stack_.size() < static_cast<size_t>(nodes_[root_].Height) + 2)
            stack_.resize(static_cast<size_t>(nodes_[root_].Height) + 2);
        int* stack = stack_.data();
        int count = 0;
        stack[count++] = root_;
        while (count > 0) {
            const int id = stack[--count];
            const Node& node = nodes_[id];
            if (node.Child1 < 0) {
                if (!callback(id))
                    return;
                continue;
            }
            if (static_cast<size_t>(count) + 2 > stack_.size()) {
                stack_.resize(stack_.size() * 2);
                stack = stack_.data();
            }
            if (wanted(nodes_[node.Child1]))
                stack[count++] = node.Child1;
            if (wanted(nodes_[node.Child2]))
                stack[count++] = node.Child2;
        }
    }
    // An inner node's box, height and still flag from its children.
    void Refit(int id);

    int AllocateNode();
    void FreeNode(int id);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int a);

    struct Change {
        uint64_t stamp;
        AABB box;
    };
    // The latest changes, oldest overwritten first; `covered_` is the stamp from which on every
    // change is still kept.
    static constexpr size_t KeptChanges = 128;
    uint64_t stamp_ = 0;
    Change changes_[KeptChanges];
    size_t changeCount_ = 0;
    uint64_t covered_ = 0;

    std::vector<Node> nodes_;
    int root_ = -1;
    int freeList_ = -1;
    std::vector<int> moveBuffer_;
    std::vector<uint64_t> pairKeys_; // lower id in the high half
    std::vector<Pair> pairs_;
    mutable std::vector<int> stack_;
};

} // namespace Brenso::Physics
