#include "ImportPatch.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace vigia::testing {

ImportPatch::ImportPatch(char const* dll, char const* function, void const* stand_in)
{
    auto* const base = reinterpret_cast<std::uint8_t*>(::GetModuleHandleW(nullptr));
    auto const* const dos = reinterpret_cast<IMAGE_DOS_HEADER const*>(base);
    auto const* const headers = reinterpret_cast<IMAGE_NT_HEADERS const*>(base + dos->e_lfanew);
    auto const& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto const* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR const*>(base + imports.VirtualAddress);
        module->Name != 0; ++module) {
        if (::_stricmp(reinterpret_cast<char const*>(base + module->Name), dll) != 0)
            continue;
        // The loader has overwritten FirstThunk with addresses, so names are read from the
        // parallel OriginalFirstThunk, both advancing together.
        auto const* name = reinterpret_cast<IMAGE_THUNK_DATA const*>(base + module->OriginalFirstThunk);
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++slot) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal))
                continue;
            auto const* by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME const*>(base + name->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<char const*>(by_name->Name), function) != 0)
                continue;
            m_slot = reinterpret_cast<std::uintptr_t*>(&slot->u1.Function);
            m_original = *m_slot;
            put(reinterpret_cast<std::uintptr_t>(stand_in));
            return;
        }
    }
    // Throwing here means the destructor never runs, so put() is not reached with a null m_slot.
    throw std::runtime_error(std::string("this program does not import ") + function + " from " + dll);
}

ImportPatch::~ImportPatch()
{
    put(m_original);
}

void ImportPatch::put(std::uintptr_t address)
{
    DWORD protection = 0;
    ::VirtualProtect(m_slot, sizeof *m_slot, PAGE_READWRITE, &protection);
    *m_slot = address;
    ::VirtualProtect(m_slot, sizeof *m_slot, protection, &protection);
}

}
