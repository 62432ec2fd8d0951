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
    struct Pair {
        int A, B; // proxy ids, A < B
    };

    int CreateProxy(const AABB& tight, int userId);
    void DestroyProxy(int proxy);
    // Refits the proxy when its tight box left the fat one; returns whether it did.
    bool MoveProxy(int proxy, const AABB& tight, PhysicsVector2 displacement);
    // Queues the proxy for pair finding without moving it (filter changes, new bodies).
    void TouchProxy(int proxy) { moveBuffer_.push_back(proxy); }
    const AABB& FatAABB(int proxy) const { return nodes_[proxy].Box; }
    int UserId(int proxy) const { return nodes_[proxy].UserId; }

    // Pairs of every moved proxy with every proxy whose fat box overlaps it, sorted and unique.
    const std::vector<Pair>& FindPairs();

    template <typename Callback> void Query(const AABB& box, Callback&& callback) const
    {
        if (root_ < 0)
            return;
        stack_.clear();
        stack_.push_back(root_);
        while (!stack_.empty()) {
            const int id = stack_.back();
            stack_.pop_back();
            const Node& node = nodes_[id];
            if (!node.Box.Overlaps(box))
                continue;
            if (node.Child1 < 0) {
                if (!callback(id))
                    return;
            } else {
                stack_.push_back(node.Child1);
                stack_.push_back(node.Child2);
            }
        }
    }

private:
    struct Node {
        AABB Box;
        int Parent = -1; // next free node while on the free list
        int Child1 = -1, Child2 = -1;
        int Height = 0; // -1: free
        int UserId = -1;
    };

    int AllocateNode();
    void FreeNode(int id);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int a);

    std::vector<Node> nodes_;
    int root_ = -1;
    int freeList_ = -1;
    std::vector<int> moveBuffer_;
    std::vector<Pair> pairs_;
    mutable std::vector<int> stack_;
};

} // namespace Brenso::Physics
