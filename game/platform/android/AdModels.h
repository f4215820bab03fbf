// The two advert flags AdControl keeps: whether adverts are loaded and whether one is showing.
#pragma once

namespace game {

class AdModels {
public:
    bool IsLoad() const { return m_IsLoad; }
    void IsLoad(bool value) { m_IsLoad = value; }
    bool IsShow() const { return m_IsShow; }
    void IsShow(bool value) { m_IsShow = value; }

private:
    bool m_IsLoad = false;
    bool m_IsShow = false;
};

}  // namespace game
