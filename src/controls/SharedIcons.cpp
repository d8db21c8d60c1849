#include "controls/SharedIcons.h"

#include "framework/WinApp.h"

#include <map>
#include <tuple>

namespace {
struct Key {
    HINSTANCE instance;
    UINT id;
    int size;
    bool operator<(const Key& other) const {
        return std::tie(instance, id, size) < std::tie(other.instance, other.id, other.size);
    }
};

// Destroys the icons when the process ends.
class CStore {
public:
    CStore() = default;
    CStore(const CStore&) = delete;
    CStore& operator=(const CStore&) = delete;
    ~CStore() {
        for (auto& [key, icon] : m_icons)
            ::DestroyIcon(icon);
    }

    HICON Get(UINT id, int size) {
        const Key key{AfxGetInstanceHandle(), id, size};
        if (const auto found = m_icons.find(key); found != m_icons.end())
            return found->second;
        // Loaded at exactly the size asked for, so that the system picks the icon's own image of
        // that size rather than stretching another.
        HICON icon = static_cast<HICON>(::LoadImageW(key.instance, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                                     size, size, LR_DEFAULTCOLOR));
        if (icon)
            m_icons.emplace(key, icon);
        return icon;
    }

    size_t Count() const { return m_icons.size(); }

private:
    std::map<Key, HICON> m_icons;
};

CStore& Store() {
    static CStore store;
    return store;
}
} // namespace

namespace SharedIcons {
HICON Get(UINT id, int size) {
    return Store().Get(id, size);
}

size_t Count() {
    return Store().Count();
}
} // namespace SharedIcons
