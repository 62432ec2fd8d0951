// LineGeometry: two vertices per distinct point, two triangles per segment.
#include "platform/lines/LineGeometry.h"

#include <algorithm>
#include <cmath>

namespace Brenso::Lines {
namespace {
using Engine::Vector2;
using Engine::Vector3;

// Builds a flat ribbon in the xy plane; z is carried along but plays no part in lengths or
// directions. Separate pairs of points become lone quads, while a joined line passes through
// DistinctPoints and gets one offset per point, shared by the segments on both sides. AddQuad only
// writes indices, so the vertex pairs it refers to come from AddPair.
constexpr float kEpsilon = 1e-5f;
// A mitre longer than this many half-widths is cut back to the segment's edge.
constexpr float kMiterLimit = 4.0f;

// Unit vector a quarter turn left of the way from a to b: (0,0) to (2,0) gives (0,1). The points
// must differ in x or y, or this divides by zero; callers drop Near points first.
Vector2 Normal(Vector3 a, Vector3 b)
{
    Vector2 d{b.x - a.x, b.y - a.y};
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    return {-d.y / length, d.x / length};
}

bool Near(Vector3 a, Vector3 b) { return std::abs(a.x - b.x) <= kEpsilon && std::abs(a.y - b.y) <= kEpsilon; }

void AddQuad(Render::Mesh& mesh, int first)
{
    // Relies on the order AddPair leaves, left vertex then right at each end; both triangles then
    // wind the same way.
    mesh.triangles.insert(mesh.triangles.end(), {first, first + 1, first + 2, first + 2, first + 1, first + 3});
}

void AddPair(Render::Mesh& mesh, Vector3 p, Vector2 offset, float u, Engine::Color color)
{
    mesh.vertices.push_back({p.x + offset.x, p.y + offset.y, p.z});
    mesh.vertices.push_back({p.x - offset.x, p.y - offset.y, p.z});
    mesh.uv.push_back({u, 1});
    mesh.uv.push_back({u, 0});
    mesh.colors.push_back(color);
    mesh.colors.push_back(color);
}
} // namespace

std::vector<Vector3> DistinctPoints(const std::vector<Vector3>& points)
{
    std::vector<Vector3> out;
    out.reserve(points.size()); // one allocation, not one per doubling
    for (const Vector3& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        // Compared with the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once it has crept past the epsilon.
        if (out.empty() || !Near(out.back(), p))
            out.push_back(p);
    }
    return out;
}

void BuildLineMesh(const std::vector<Vector3>& points, const LineStyle& style, Render::Mesh& mesh)
{
    mesh.Clear();
    float half = std::max(0.0f, style.width) / 2;
    if (half <= 0)
        return;

    if (!style.continuous) {
        for (size_t i = 0; i + 1 < points.size(); i += 2) {
            Vector3 a = points[i], b = points[i + 1];
            if (Near(a, b) || !std::isfinite(a.x + a.y + b.x + b.y))
                continue;
            Vector2 n = Normal(a, b);
            int first = int(mesh.vertices.size());
            AddPair(mesh, a, {n.x * half, n.y * half}, 0, style.color);
            AddPair(mesh, b, {n.x * half, n.y * half}, 1, style.color);
            AddQuad(mesh, first);
        }
        return;
    }

    std::vector<Vector3> p = DistinctPoints(points);
    if (p.size() < 2)
        return;
    float total = 0;
    std::vector<float> along(p.size(), 0);
    for (size_t i = 1; i < p.size(); ++i) {
        total += std::hypot(p[i].x - p[i - 1].x, p[i].y - p[i - 1].y);
        along[i] = total;
    }
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 offset;
        if (i == 0 || i + 1 == p.size()) {
            Vector2 n = i == 0 ? Normal(p[0], p[1]) : Normal(p[i - 1], p[i]);
            offset = {n.x * half, n.y * half};
        } else {
            Vector2 n0 = Normal(p[i - 1], p[i]), n1 = Normal(p[i], p[i + 1]);
            Vector2 m{n0.x + n1.x, n0.y + n1.y};
            float mLength = std::sqrt(m.x * m.x + m.y * m.y);
            float cosHalf = mLength / 2; // cos of half the turn between the two normals
            // The limit of 4 is passed when cosHalf drops below 0.25, a turn of more than about
            // 151 degrees.
            if (mLength < kEpsilon || 1.0f / std::max(cosHalf, kEpsilon) > kMiterLimit) {
                offset = {n0.x * half, n0.y * half}; // folds back: no mitre
            } else {
                // Dividing by mLength makes m a unit vector, and dividing by cosHalf keeps the
                // ribbon's width through the corner: a right-angle turn has cosHalf 0.707, so the
                // corner lies 1.414 half-widths out.
                float scale = half / (cosHalf * mLength);
                offset = {m.x * scale, m.y * scale};
            }
        }
        // Points at x = 0, 1 and 4 get u = 0, 0.25 and 1.
        AddPair(mesh, p[i], offset, total > 0 ? along[i] / total : 0, style.color);
        if (i > 0)
            AddQuad(mesh, int(mesh.vertices.size()) - 4);
    }
}

} // namespace Brenso::Lines
