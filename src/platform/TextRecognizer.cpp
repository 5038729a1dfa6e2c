#include "TextRecognizer.h"

#include "TesseractTextRecognizer.h"

TextRecognizer& TextRecognizer::system() {
    static TesseractTextRecognizer recognizer;
    return recognizer;
}
