// BroadPhase: dynamic box tree with cost-guided insertion and height-balancing rotations.
#include "platform/physics/detail/BroadPhase.h"

#include <algorithm>
#include <atomic>

#include "platform/physics/PhysicsConstants.h"

namespace Brenso::Physics {

namespace {
// Shared by every broad phase so that a stamp never names two worlds' states, even when a world
// is rebuilt where an old one lay. Only the queries' users read it: the simulation does not.
std::atomic<uint64_t> nextStamp{1};
} // namespace

// Every broad phase begins with a stamp of its own. covered_ is initialised from stamp_, so the
// header must keep stamp_ declared before it.
BroadPhase::BroadPhase() : stamp_(nextStamp.fetch_add(1, std::memory_order_relaxed)), covered_(stamp_) {}

void BroadPhase::MarkChanged(const AABB& box)
{
    stamp_ = nextStamp.fetch_add(1, std::memory_order_relaxed);
    Change& slot = changes_[changeCount_ % KeptChanges];
    // The slot about to be overwritten holds the oldest change, so its stamp is read first. The
    // 129th change, for example, lands in slot 0 and drops change 1: a caller holding the stamp of
    // change 1 needs only changes 2 to 129, which are all kept.
    if (changeCount_ >= KeptChanges)
        covered_ = slot.stamp; // changes after the overwritten one are all still kept
    slot = {stamp_, box};
    ++changeCount_;
}

bool BroadPhase::ChangedSince(uint64_t stamp, const AABB& box) const
{
    // Stamps only grow: one below the kept range is too old or of a broad phase built earlier.
    if (stamp < covered_ || stamp > stamp_)
        return true;
    const size_t kept = std::min(changeCount_, KeptChanges);
    // Goes from newest to oldest. Stamps fall along the way, so the first change at or before the
    // caller's stamp ends the search: anything older was already known to the caller.
    for (size_t back = 1; back <= kept; ++back) {
        const Change& change = changes_[(changeCount_ - back) % KeptChanges];
        if (change.stamp <= stamp)
            return false;
        if (change.box.Overlaps(box))
            return true;
    }
    return false;
}

// Takes the most recently freed node, or grows nodes_ when none is free. Growth can move the
// array, so callers hold ids across this call and not references.
int BroadPhase::AllocateNode()
{
    if (freeList_ < 0) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    }
    const int id = freeList_;
    freeList_ = nodes_[id].Parent;
    nodes_[id] = Node{};
    return id;
}

// Overwrites Parent with the free-list link, so a caller that still needs the parent must read it
// beforehand, as RemoveLeaf does with the grandparent.
void BroadPhase::FreeNode(int id)
{
    nodes_[id].Parent = freeList_;
    nodes_[id].Height = -1;
    freeList_ = id;
}

int BroadPhase::CreateProxy(const AABB& tight, int userId, bool still)
{
    const int id = AllocateNode();
    const PhysicsVector2 margin{AABBMargin, AABBMargin};
    nodes_[id].Box = {tight.Lower - margin, tight.Upper + margin};
    nodes_[id].UserId = userId;
    nodes_[id].Height = 0;
    nodes_[id].Still = still;
    InsertLeaf(id);
    moveBuffer_.push_back(id);
    MarkChanged(nodes_[id].Box);
    return id;
}

void BroadPhase::SetStill(int proxy, bool still)
{
    if (nodes_[proxy].Still == still)
        return;
    nodes_[proxy].Still = still;
    // Runs from the leaf to the root, so each ancestor is recomputed from a child that is already
    // right.
    for (int index = nodes_[proxy].Parent; index >= 0; index = nodes_[index].Parent)
        nodes_[index].Still = nodes_[nodes_[index].Child1].Still || nodes_[nodes_[index].Child2].Still;
}

void BroadPhase::Refit(int id)
{
    Node& node = nodes_[id];
    const Node& c1 = nodes_[node.Child1];
    const Node& c2 = nodes_[node.Child2];
    node.Box = AABB::Union(c1.Box, c2.Box);
    node.Height = 1 + std::max(c1.Height, c2.Height);
    node.Still = c1.Still || c2.Still;
}

void BroadPhase::DestroyProxy(int proxy)
{
    // The id goes back to the free list and can soon name another proxy or an inner node, so each
    // queued entry for it is blanked; FindPairs skips negative entries.
    for (int& moved : moveBuffer_)
        if (moved == proxy)
            moved = -1;
    const AABB box = nodes_[proxy].Box;
    RemoveLeaf(proxy);
    FreeNode(proxy);
    MarkChanged(box);
}

bool BroadPhase::MoveProxy(int proxy, const AABB& tight, PhysicsVector2 displacement)
{
    if (nodes_[proxy].Box.Contains(tight))
        return false;
    const AABB old = nodes_[proxy].Box;
    // The leaf keeps its id and flags. If it had a parent, RemoveLeaf frees that node and
    // InsertLeaf takes it straight back from the free list, so a move does not grow nodes_.
    RemoveLeaf(proxy);
    // Fatten by the margin and stretch ahead along the motion.
    const PhysicsVector2 margin{AABBMargin, AABBMargin};
    AABB box{tight.Lower - margin, tight.Upper + margin};
    const PhysicsVector2 d = displacement * FixedNumber::FromInt(4); // a few steps of the current motion
    // Only the side facing the motion is extended. A displacement of (2, -1) gives d = (8, -4):
    // the upper x grows by 8 and the lower y drops by 4, while the other two sides keep just the
    // margin.
    if (d.X < FixedNumber::Zero)
        box.Lower.X += d.X;
    else
        box.Upper.X += d.X;
    if (d.Y < FixedNumber::Zero)
        box.Lower.Y += d.Y;
    else
        box.Upper.Y += d.Y;
    nodes_[proxy].Box = box;
    InsertLeaf(proxy);
    moveBuffer_.push_back(proxy);
    MarkChanged(AABB::Union(old, box));
    return true;
}

const std::vector<BroadPhase::Pair>& BroadPhase::FindPairs()
{
    // The flags are all set before the first query, because the callback relies on them to tell
    // which partner runs a query of its own.
    for (int query : moveBuffer_)
        if (query >= 0)
            nodes_[query].Moved = true;
    pairKeys_.clear();
    for (int query : moveBuffer_) {
        if (query < 0)
            continue;
        const AABB box = nodes_[query].Box;
        Query(box, [&](int other) {
            // Two moved proxies find each other twice; the query from the higher id keeps it.
            if (other == query || (other > query && nodes_[other].Moved))
                return true;
            const uint64_t low = static_cast<uint64_t>(std::min(query, other));
            const uint64_t high = static_cast<uint64_t>(std::max(query, other));
            pairKeys_.push_back(low << 32 | high);
            return true;
        });
    }
    for (int query : moveBuffer_)
        if (query >= 0)
            nodes_[query].Moved = false;
    moveBuffer_.clear();
    // One key a pair, ordered by the lower id and then the higher: sorting keys sorts pairs.
    std::sort(pairKeys_.begin(), pairKeys_.end());
    // A proxy queued twice, say moved and then touched, runs two equal queries and yields its keys
    // twice.
    pairKeys_.erase(std::unique(pairKeys_.begin(), pairKeys_.end()), pairKeys_.end());
    pairs_.resize(pairKeys_.size());
    for (size_t i = 0; i < pairKeys_.size(); ++i)
        pairs_[i] = {static_cast<int>(pairKeys_[i] >> 32), static_cast<int>(pairKeys_[i] & 0xFFFFFFFFu)};
    return pairs_;
}

void BroadPhase::InsertLeaf(int leaf)
{
    if (root_ < 0) {
        root_ = leaf;
        nodes_[leaf].Parent = -1;
        return;
    }
    // Descend toward the sibling that grows the tree's total perimeter least.
    const AABB leafBox = nodes_[leaf].Box;
    int index = root_;
    while (nodes_[index].Child1 >= 0) {
        const int c1 = nodes_[index].Child1, c2 = nodes_[index].Child2;
        // Stopping here costs twice the combined perimeter; going down makes this node grow, and
        // that growth is charged to both children. With perimeter 20 and combined 24, stopping
        // costs 48 and the inherited part is 8: a leaf child whose union measures 14 costs 22, an
        // inner child growing from 10 to 14 costs 12.
        const FixedNumber area = nodes_[index].Box.Perimeter();
        const FixedNumber combined = AABB::Union(nodes_[index].Box, leafBox).Perimeter();
        const FixedNumber cost = combined * 2;
        const FixedNumber inheritance = (combined - area) * 2;
        auto childCost = [&](int c) {
            const AABB u = AABB::Union(leafBox, nodes_[c].Box);
            if (nodes_[c].Child1 < 0)
                return u.Perimeter() + inheritance;
            return u.Perimeter() - nodes_[c].Box.Perimeter() + inheritance;
        };
        const FixedNumber cost1 = childCost(c1), cost2 = childCost(c2);
        if (cost < cost1 && cost < cost2)
            break;
        index = cost1 < cost2 ? c1 : (cost2 < cost1 ? c2 : c1);
    }
    const int sibling = index;
    const int oldParent = nodes_[sibling].Parent;
    const int newParent = AllocateNode();
    nodes_[newParent].Parent = oldParent;
    nodes_[newParent].Child1 = sibling;
    nodes_[newParent].Child2 = leaf;
    Refit(newParent);
    nodes_[sibling].Parent = newParent;
    nodes_[leaf].Parent = newParent;
    if (oldParent >= 0) {
        if (nodes_[oldParent].Child1 == sibling)
            nodes_[oldParent].Child1 = newParent;
        else
            nodes_[oldParent].Child2 = newParent;
    } else {
        root_ = newParent;
    }
    // Refit and rebalance upward.
    for (index = nodes_[leaf].Parent; index >= 0; index = nodes_[index].Parent) {
        // Balance may lift a child into this position and returns whichever node is now on top;
        // the walk must go on from that one. It compares the children's heights, which the steps
        // below have already refreshed.
        index = Balance(index);
        Refit(index);
    }
}

// The sibling takes the parent's place and the parent node is freed. The leaf itself is not, so
// MoveProxy can insert it again.
void BroadPhase::RemoveLeaf(int leaf)
{
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = nodes_[leaf].Parent;
    const int grandParent = nodes_[parent].Parent;
    const int sibling = nodes_[parent].Child1 == leaf ? nodes_[parent].Child2 : nodes_[parent].Child1;
    if (grandParent >= 0) {
        if (nodes_[grandParent].Child1 == parent)
            nodes_[grandParent].Child1 = sibling;
        else
            nodes_[grandParent].Child2 = sibling;
        nodes_[sibling].Parent = grandParent;
        FreeNode(parent);
        for (int index = grandParent; index >= 0; index = nodes_[index].Parent) {
            index = Balance(index);
            Refit(index);
        }
    } else {
        root_ = sibling;
        nodes_[sibling].Parent = -1;
        FreeNode(parent);
    }
}

// Rotates the taller grandchild up when a node's children differ in height by more than one.
int BroadPhase::Balance(int iA)
{
    Node& A = nodes_[iA];
    if (A.Child1 < 0 || A.Height < 2)
        return iA;
    const int iB = A.Child1, iC = A.Child2;
    const int balance = nodes_[iC].Height - nodes_[iB].Height;
    // With B at height 0 and C at height 2 over children of heights 1 and 0, C rises, keeps the
    // child of height 1 and hands the other to A. A drops to height 1 and the whole subtree from 3
    // to 2.
    auto rotateUp = [&](int iHigh, bool highIsChild2) {
        Node& high = nodes_[iHigh];
        const int iF = high.Child1, iG = high.Child2;
        // high takes A's place.
        high.Child1 = iA;
        high.Parent = nodes_[iA].Parent;
        nodes_[iA].Parent = iHigh;
        if (high.Parent >= 0) {
            if (nodes_[high.Parent].Child1 == iA)
                nodes_[high.Parent].Child1 = iHigh;
            else
                nodes_[high.Parent].Child2 = iHigh;
        } else {
            root_ = iHigh;
        }
        const bool fTaller = nodes_[iF].Height > nodes_[iG].Height;
        const int keep = fTaller ? iF : iG, give = fTaller ? iG : iF;
        high.Child2 = keep;
        if (highIsChild2)
            nodes_[iA].Child2 = give;
        else
            nodes_[iA].Child1 = give;
        nodes_[give].Parent = iA;
        // A now hangs below the lifted node, so it must be refitted first.
        Refit(iA);
        Refit(iHigh);
        return iHigh;
    };
    if (balance > 1)
        return rotateUp(iC, true);
    if (balance < -1)
        return rotateUp(iB, false);
    return iA;
}

} // namespace Brenso::Physics
