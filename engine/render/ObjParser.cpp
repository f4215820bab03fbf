/*
 * Reads OBJ text line by line into a Mesh. Parse gathers positions, normals and texture
 * coordinates in ObjData, and resolves face corners against what has been read so far, so the data
 * must come before the faces that use it. ObjBuilder turns corners into mesh vertices, sharing one
 * among equal corners, and collects triangles by material until Finish lays them out as submeshes.
 * The first line that fails a check ends the parse; lines with other keywords are skipped.
 */
#include "engine/render/ObjParser.h"

#include <charconv>
#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

using Corner = std::tuple<int, int, int>;  // position, uv, normal (-1: none)

// The standard library has no hash for tuples, so the map needs this one. Multiplying between the
// indices makes their order count, and the last shift folds high bits into the low ones.
struct CornerHash {
    std::size_t operator()(const Corner& c) const {
        const auto [p, t, n] = c;
        std::uint64_t h = static_cast<std::uint32_t>(p);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(t);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(n);
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

struct ObjData {
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Vector3> normals;
};

class ObjBuilder {
public:
    explicit ObjBuilder(std::string name) { m_mesh.name = std::move(name); }

    void UseMaterial(std::string_view material) { m_material = std::string(material); }

    // A mesh vertex has a single uv and normal, so corners that share a position but differ in
    // either get vertices of their own: a cube with 8 positions and a normal for each face ends up
    // with 24. The indices must already have been checked by ParseCorner, as they are used here
    // without a range check.
    std::uint32_t Vertex(const ObjData& data, Corner corner) {
        // One call both looks up and inserts; the 0 is a placeholder until the new vertex's number
        // is known.
        auto [it, added] = m_corners.emplace(corner, 0u);
        if (!added) return it->second;
        const auto [p, t, n] = corner;
        it->second = static_cast<std::uint32_t>(m_mesh.vertices.size());
        m_mesh.vertices.push_back(data.positions[static_cast<std::size_t>(p)]);
        m_mesh.uv.push_back(t >= 0 ? data.uvs[static_cast<std::size_t>(t)] : Vector2(0.0f));
        // A zero normal keeps the array as long as the vertices until Finish computes real ones.
        m_mesh.normals.push_back(n >= 0 ? data.normals[static_cast<std::size_t>(n)]
                                        : Vector3(0.0f));
        if (n < 0) m_missingNormals = true;
        return it->second;
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        auto& list = Group();
        list.insert(list.end(), {a, b, c});
    }

    Mesh Finish() {
        m_mesh.SetSubMeshes(m_groups);
        // A single group spans all the triangles, which is what an empty submesh list already
        // means.
        if (m_groups.size() == 1) m_mesh.submeshes.clear();
        // One corner without a normal is enough to have all of them recomputed, including those
        // the file gave.
        if (m_missingNormals) m_mesh.RecalculateNormals();
        // The mesh is moved out, so the builder is spent after this call.
        return std::move(m_mesh);
    }

private:
    // Creates a group only when a triangle needs it, so a material without faces leaves no empty
    // submesh, and returning to an earlier material continues its group.
    std::vector<std::uint32_t>& Group() {
        for (std::size_t i = 0; i < m_groupNames.size(); ++i) {
            if (m_groupNames[i] == m_material) return m_groups[i];
        }
        m_groupNames.push_back(m_material);
        return m_groups.emplace_back();
    }

    Mesh m_mesh;
    // Only looked up: vertices are numbered in the order their corners first appear.
    std::unordered_map<Corner, std::uint32_t, CornerHash> m_corners;
    // Runs parallel to m_groups: entry i names the material of group i.
    std::vector<std::string> m_groupNames;
    std::vector<std::vector<std::uint32_t>> m_groups;
    std::string m_material;
    bool m_missingNormals = false;
};

// Counting '\r' as blank lets files with Windows line ends parse, since Parse splits at '\n' only.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A plain loop: tokens are a few characters long, and a search for any of three characters
// costs more per call than it saves (meshes run to hundreds of thousands of tokens).
std::string_view NextToken(std::string_view& line) {
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    const std::string_view token = line.substr(start, end - start);
    // The token is cut off the caller's view, so repeated calls walk the line; an empty token
    // means its end.
    line.remove_prefix(end);
    return token;
}

bool ParseFloats(std::string_view rest, float* out, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string_view token = NextToken(rest);
        if (token.empty()) return false;
        const auto r = std::from_chars(token.data(), token.data() + token.size(), out[i]);
        if (r.ec != std::errc()) return false;
    }
    return true;
}

// A 1-based (or negative, counted from the end) OBJ index to a 0-based one; -2 when invalid.
int ResolveIndex(std::string_view token, std::size_t count) {
    int v = 0;
    const auto r = std::from_chars(token.data(), token.data() + token.size(), v);
    // The whole token has to be a number, so "3x" is refused, and so is 0, as OBJ counts from 1.
    if (r.ec != std::errc() || r.ptr != token.data() + token.size() || v == 0) return -2;
    // With 8 entries, "8" and "-1" both give 7 and "-8" gives 0, while "9" gives 8 and fails the
    // range check below.
    const long index = v > 0 ? v - 1 : static_cast<long>(count) + v;
    return index >= 0 && index < static_cast<long>(count) ? static_cast<int>(index) : -2;
}

// "p", "p/t", "p//n" or "p/t/n".
std::optional<Corner> ParseCorner(std::string_view token, const ObjData& data) {
    std::string_view parts[3];
    int n = 0;
    std::size_t start = 0;
    // Runs one step past the last character so that the final part is closed as well. "7//2"
    // splits into "7", "" and "2".
    for (std::size_t i = 0; i <= token.size() && n < 3; ++i) {
        if (i < token.size() && token[i] != '/') continue;
        parts[n++] = token.substr(start, i - start);
        start = i + 1;
    }
    const int p = ResolveIndex(parts[0], data.positions.size());
    const int t = parts[1].empty() ? -1 : ResolveIndex(parts[1], data.uvs.size());
    const int nn = parts[2].empty() ? -1 : ResolveIndex(parts[2], data.normals.size());
    // A uv or normal of -1 was simply left out and is allowed; -2 is a bad reference. The position
    // is required.
    if (p < 0 || t == -2 || nn == -2) return std::nullopt;
    return Corner{p, t, nn};
}

// Right-handed file axes to the world's left-handed ones.
Vector3 Mirror(Vector3 v) {
    return {v.x, v.y, -v.z};
}

}  // namespace

std::optional<Mesh> ObjParser::Parse(std::string_view text, std::string name, std::string* error) {
    ObjData data;
    ObjBuilder builder(std::move(name));
    auto fail = [&](int lineNo, const std::string& what) -> std::optional<Mesh> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    int lineNo = 0;
    std::size_t pos = 0;
    std::vector<std::uint32_t> polygon;
    while (pos < text.size()) {
        // Without a final newline, find returns npos and the minimum makes the last line end with
        // the text.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        const std::string_view keyword = NextToken(line);
        float f[3] = {0, 0, 0};
        if (keyword == "v") {
            if (!ParseFloats(line, f, 3)) return fail(lineNo, "a position needs x y z");
            data.positions.push_back(Mirror({f[0], f[1], f[2]}));
        } else if (keyword == "vn") {
            if (!ParseFloats(line, f, 3)) return fail(lineNo, "a normal needs x y z");
            data.normals.push_back(Mirror({f[0], f[1], f[2]}));
        } else if (keyword == "vt") {
            if (!ParseFloats(line, f, 2)) return fail(lineNo, "a texture coordinate needs u v");
            data.uvs.emplace_back(f[0], f[1]);
        } else if (keyword == "usemtl") {
            builder.UseMaterial(NextToken(line));
        } else if (keyword == "f") {
            polygon.clear();
            for (auto token = NextToken(line); !token.empty(); token = NextToken(line)) {
                const auto corner = ParseCorner(token, data);
                if (!corner) return fail(lineNo, "bad vertex reference " + std::string(token));
                polygon.push_back(builder.Vertex(data, *corner));
            }
            if (polygon.size() < 3) return fail(lineNo, "a face needs three vertices");
            // Fans out from the first corner: a face with corners 0 1 2 3 gives the triangles 0 1
            // 2 and 0 2 3.
            for (std::size_t i = 1; i + 1 < polygon.size(); ++i)
                builder.Triangle(polygon[0], polygon[i], polygon[i + 1]);
        }
    }
    Mesh mesh = builder.Finish();
    // Reported with the number of the last line read, which is 0 for empty text.
    if (mesh.triangles.empty()) return fail(lineNo, "no faces");
    return mesh;
}

}  // namespace engine
