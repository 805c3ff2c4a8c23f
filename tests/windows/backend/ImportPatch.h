#pragma once
// Replaces one system function in this test program's own import
// table, so that a test can make the system refuse a call or answer
// otherwise, below the code under test. The program's code calls through
// the import table, so every call in it meets the replacement until the patch
// is destroyed.

#include <cstdint>

namespace vigia::testing {

class ImportPatch {
public:
    // Throws when this program does not import `function` from `dll`.
    ImportPatch(char const* dll, char const* function, void const* stand_in);
    ~ImportPatch();
    ImportPatch(ImportPatch const&) = delete;
    ImportPatch& operator=(ImportPatch const&) = delete;

    // The system's own function, for a stand-in that passes calls on.
    template<class Function>
    Function original() const
    {
        return reinterpret_cast<Function>(m_original);
    }

private:
    void put(std::uintptr_t address);

    std::uintptr_t* m_slot { nullptr };
    std::uintptr_t m_original { 0 };
};

}
