/*
 * Plays a note once: the script on frame 72 stops the clip and takes it off its parent.
 */
#include "screens/paperBankCreditOnceMC.h"

#include "runtime/art/ClassRegistry.h"

RT_REGISTER_CLASS(paperBankCreditOnceMC, "paperBankCreditOnceMC");

paperBankCreditOnceMC::paperBankCreditOnceMC(const rt::SymbolDef* symbol) : rt::Clip(symbol) {
    addFrameScript(kLastFrame, [this] {
        stop();
        removeFromParent();
    });
}
