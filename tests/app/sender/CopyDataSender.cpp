// Another program sending a window WM_COPYDATA of any size: `CopyDataSender <window> <bytes>`.
// Ends with 0 when the window answered, 1 when it did not within five seconds or the call failed.
#include <windows.h>

#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const HWND window =
        reinterpret_cast<HWND>(static_cast<INT_PTR>(std::strtoll(argv[1], nullptr, 10)));
    std::vector<BYTE> data(static_cast<size_t>(std::strtoull(argv[2], nullptr, 10)), 0x41);
    COPYDATASTRUCT copy{0x1234, static_cast<DWORD>(data.size()), data.data()};
    DWORD_PTR result = 0;
    const LRESULT sent = SendMessageTimeoutW(
        window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG, 5000, &result);
    return sent ? 0 : 1;
}
