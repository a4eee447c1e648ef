/*
 * Runs a command and answers true only if it finished; EAbort ends it quietly, and any other
 * exception ends it with its text in the error box.
 */
#include "platform/Command.h"
#include "platform/Exception.h"
#include "platform/Services.h"

bool RunCommand(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        Services().ErrorBox(ExceptionText(e));
    } catch (...) {
        Services().ErrorBox(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}
