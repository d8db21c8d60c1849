// CFakeSoundDevice: a machine with one sound device that plays every format but the ones a test
// names, in place of the system's answers while it lives; it keeps the format tags it was asked
// about. The test machines have no sound device, so the system's own answer is always "none".
#pragma once

#include "framework/SoundPlayer.h"

#include <mutex>
#include <vector>

class CFakeSoundDevice {
public:
    explicit CFakeSoundDevice(std::vector<WORD> refusedTags, UINT devices = 1);
    ~CFakeSoundDevice();
    CFakeSoundDevice(const CFakeSoundDevice&) = delete;
    CFakeSoundDevice& operator=(const CFakeSoundDevice&) = delete;

    // The format tags asked about, in order.
    std::vector<WORD> Asked() const;

private:
    static UINT WINAPI CountDevices();
    static MMRESULT WINAPI Open(HWAVEOUT* device, UINT id, const WAVEFORMATEX* format,
                                DWORD_PTR callback, DWORD_PTR instance, DWORD flags);

    static CFakeSoundDevice* s_current;
    std::vector<WORD> m_refused;
    UINT m_devices;
    CSoundPlayer::DeviceCountFunction m_previousCount;
    CSoundPlayer::OpenDeviceFunction m_previousOpen;
    mutable std::mutex m_lock;
    std::vector<WORD> m_asked;
};
