// Column-major 4x4 operations; Inverse uses cofactors (exact enough for presentation).
#include "platform/engine/Matrix4x4.h"

#include <cmath>

namespace Brenso::Engine {

// Builds transforms, chains them, applies them to points and directions, and inverts them. Vectors
// are treated as columns on the right, so in A * B the right-hand matrix acts first, and a
// translation sits in column 3. TRS and Ortho both leave the bottom row at 0, 0, 0, 1, which is
// what lets MultiplyPoint3x4 skip the divide that MultiplyPoint performs.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s)
{
    Matrix4x4 r;
    // The identity turns the axes into themselves: unrotated objects skip the products.
    const bool turned = !(q == Quaternion::Identity());
    const Vector3 xAxis = turned ? q * Vector3{1, 0, 0} : Vector3{1, 0, 0};
    const Vector3 yAxis = turned ? q * Vector3{0, 1, 0} : Vector3{0, 1, 0};
    const Vector3 zAxis = turned ? q * Vector3{0, 0, 1} : Vector3{0, 0, 1};
    // Each column is a turned axis times its own scale, so scale acts before rotation and
    // translation comes last. With 90 degrees about z and s = (2, 3, 1), the x axis turns to (0,
    // 1, 0) and column 0 is about (0, 2, 0): the local point (1, 0, 0) lands 2 above t.
    r.m[0][0] = xAxis.x * s.x;
    r.m[0][1] = xAxis.y * s.x;
    r.m[0][2] = xAxis.z * s.x;
    r.m[0][3] = 0;
    r.m[1][0] = yAxis.x * s.y;
    r.m[1][1] = yAxis.y * s.y;
    r.m[1][2] = yAxis.z * s.y;
    r.m[1][3] = 0;
    r.m[2][0] = zAxis.x * s.z;
    r.m[2][1] = zAxis.y * s.z;
    r.m[2][2] = zAxis.z * s.z;
    r.m[2][3] = 0;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    r.m[3][3] = 1;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    // Starts as the identity through the member initializer, so the entries not set below,
    // including the 1 in the corner, are already right.
    Matrix4x4 r;
    // Scale here and offset in column 3 together map left..right onto -1..1. For 0..800 the scale
    // is 0.0025 and the offset -1, so x = 800 gives 2 - 1 = 1. The two bounds of each pair must
    // differ, or this divides by zero.
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    // The minus sign makes the view look down negative z: z = -zNear maps to -1 and z = -zFar to
    // 1.
    r.m[2][2] = -2.0f / (zFar - zNear);
    r.m[3][0] = -(right + left) / (right - left);
    r.m[3][1] = -(top + bottom) / (top - bottom);
    r.m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const
{
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            // Row of this matrix times column of o. Sums go into a separate r, so both operands
            // stay intact while they are still being read.
            for (int k = 0; k < 4; ++k)
                sum += m[k][row] * o.m[c][k];
            r.m[c][row] = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    const float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    const float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    const float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // A w of zero has no finite quotient, so the undivided coordinates are returned. With w = 2,
    // (4, 6, 8) becomes (2, 3, 4).
    return w != 0.0f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const
{
    // Agrees with MultiplyPoint only while the bottom row is 0, 0, 0, 1; for a matrix with
    // perspective use the other one.
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    // Column 3 is left out, so moving an object does not change its directions. Scale still
    // applies, so a unit vector may come back with another length.
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Flat index is column * 4 + row: a[0] to a[3] are the first column, a[12] to a[14] the
    // translation.
    const float* a = Data();
    float inv[16];
    // Each inv entry is a signed 3x3 determinant, stored at the transposed place: inv[4] belongs
    // to a[1] and leaves out that element's row and column. Changing one sign or index breaks the
    // inverse without any error.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Expands along the first column, reusing the four cofactors already computed for it. For a
    // diagonal of 2, 4, 5, 1, inv[0] is 20 and det is 40, so the first entry of the result is 0.5.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    float* out = &r.m[0][0];
    // A zero scale on one axis ends here. The test is for exact zero, so a nearly singular matrix
    // is still divided and can give very large entries.
    if (det == 0.0f) {
        // r began as the identity and must be cleared. MultiplyPoint on the result then finds w =
        // 0 and returns the origin without dividing.
        for (int i = 0; i < 16; ++i)
            out[i] = 0.0f;
        return r;
    }
    for (int i = 0; i < 16; ++i)
        out[i] = inv[i] / det;
    return r;
}

} // namespace Brenso::Engine
