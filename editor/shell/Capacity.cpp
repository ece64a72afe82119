// The refusal shown when a fixed-size table is full.
#include "shell/Capacity.h"

#include "platform/MessageBox.h"

std::string CapacityRefusalText(int capacity, const std::string& what)
{
    return "Нельзя добавить: таблица «" + what + "» заполнена (не более " + std::to_string(capacity) + ").";
}

bool CheckCapacity(int used, int adding, int capacity, const std::string& what)
{
    // Compared as a difference so that huge counts cannot overflow the sum.
    if (adding <= capacity - used)
        return true;
    AfxMessageBox(CapacityRefusalText(capacity, what), MB_ICONSTOP);
    return false;
}
