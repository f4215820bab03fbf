// A strict reader of the OBJ subset the game's meshes use, written apart from artgen's writer
// so the tests check the files and not the writer's own idea of them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <glm/glm.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace artgentest {

struct ObjCorner {
    glm::vec3 position, normal;
    glm::vec2 uv;
};

struct ObjGroup {
    std::string material;
    std::vector<std::array<ObjCorner, 3>> triangles;
};

// Groups stand in the order of their usemtl lines, so a test can take a group's index as its
// submesh slot. A material named twice gives two groups.
struct ObjFile {
    int objects = 0;
    std::vector<ObjGroup> groups;
};

// Parses `text`; anything outside the subset fails the test.
inline ObjFile ReadObj(const std::string& text) {
    ObjFile obj;
    std::vector<glm::vec3> v, vn;
    std::vector<glm::vec2> vt;
    std::istringstream lines(text);
    std::string line;
    // OBJ counts from 1, so file index 1 becomes element 0. The count is of the elements read so
    // far, which means a face may only use vertices listed above it. A bad index fails the test
    // but is clamped so that parsing goes on: 9 out of 8 reads element 7.
    auto index = [](long i, std::size_t count) {
        EXPECT_GE(i, 1);
        EXPECT_LE(std::size_t(i), count);
        return std::size_t(std::clamp<long>(i, 1, long(count))) - 1;
    };
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag;
        if (!(in >> tag) || tag[0] == '#') continue;
        if (tag == "o") {
            ++obj.objects;
        } else if (tag == "v") {
            glm::vec3 p;
            in >> p.x >> p.y >> p.z;
            v.push_back(p);
        } else if (tag == "vt") {
            glm::vec2 t;
            in >> t.x >> t.y;
            vt.push_back(t);
        } else if (tag == "vn") {
            glm::vec3 n;
            in >> n.x >> n.y >> n.z;
            vn.push_back(n);
        } else if (tag == "usemtl") {
            obj.groups.push_back({});
            in >> obj.groups.back().material;
        } else if (tag == "f") {
            if (obj.groups.empty()) ADD_FAILURE() << "face before any usemtl";
            // The failure above does not stop the reader, and the triangle stored below needs a
            // last group to go into.
            if (obj.groups.empty()) obj.groups.push_back({});
            std::array<ObjCorner, 3> tri{};
            std::string corner;
            int corners = 0;
            while (in >> corner) {
                long a = 0, b = 0, c = 0;
                char s1 = 0, s2 = 0;
                std::istringstream cs(corner);
                // "5/7/3" is position 5, uv 7 and normal 3. A corner without a uv, such as "5//3",
                // stops the extraction at the second slash and is refused.
                if (!(cs >> a >> s1 >> b >> s2 >> c) || s1 != '/' || s2 != '/') {
                    ADD_FAILURE() << "not a v/vt/vn corner: " << corner;
                    continue;
                }
                // The file order is position, uv, normal, but ObjCorner holds the normal before
                // the uv, hence b and c swap places here.
                if (corners < 3)
                    tri[std::size_t(corners)] = {v[index(a, v.size())], vn[index(c, vn.size())],
                                                 vt[index(b, vt.size())]};
                // Corners past the third are counted though not stored, so a quad reaches 4 and
                // fails the check below. A refused corner is not counted, which leaves its
                // triangle short.
                ++corners;
            }
            EXPECT_EQ(corners, 3) << "faces must be triangles: " << line;
            obj.groups.back().triangles.push_back(tri);
        } else {
            ADD_FAILURE() << "unexpected OBJ line: " << line;
        }
    }
    return obj;
}

}  // namespace artgentest
