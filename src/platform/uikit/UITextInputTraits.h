#pragma once
// The keyboard a text input asks for, with the platform's numbers.

enum class UIKeyboardType {
  Default = 0,
  ASCIICapable = 1,
  NumbersAndPunctuation = 2,
  URL = 3,
  NumberPad = 4,
  PhonePad = 5,
  NamePhonePad = 6,
  EmailAddress = 7,
  DecimalPad = 8,
};
enum class UIReturnKeyType {
  Default = 0,
  Go = 1,
  Google = 2,
  Join = 3,
  Next = 4,
  Route = 5,
  Search = 6,
  Send = 7,
  Done = 9
};
enum class UITextAutocorrectionType { Default = 0, No = 1, Yes = 2 };
enum class UITextAutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };

// What a text input asks of the keyboard.
struct UITextInputTraits {
  UIKeyboardType keyboardType = UIKeyboardType::Default;
  UIReturnKeyType returnKeyType = UIReturnKeyType::Default;
  UITextAutocorrectionType autocorrectionType = UITextAutocorrectionType::Default;
  UITextAutocapitalizationType autocapitalizationType = UITextAutocapitalizationType::Sentences;
  bool secureTextEntry = false;
  // The return key works only while there is text.
  bool enablesReturnKeyAutomatically = false;
};
