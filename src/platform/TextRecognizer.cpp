/*
 * One shared helper-process recognizer, built on first call with default settings.
 */
#include "TextRecognizer.h"

#include "ProcessTextRecognizer.h"

TextRecognizer& TextRecognizer::system() {
    static ProcessTextRecognizer recognizer;
    return recognizer;
}
